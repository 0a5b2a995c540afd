// A level's result must reach the save file whole or not at all. A forked child plays one level with
// a file layer that kills the child at its n-th disk sync; the parent then reopens the file and checks
// that the stored counters agree with each other, for every sync point of a won and of a lost level.

#include "content/GameContent.h"
#include "content/autoplay/AutoPlayer.h"
#include "content/fight/FightContent.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Clock.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include "game/audio/AnalyticsSdk.h"
#include "game/level/ChapterData.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// ---- a file layer over SQLite's own that kills the process at the n-th sync ---------------------

sqlite3_vfs* gReal = nullptr;
// Shared by all files opened through this layer, so database and journal syncs form one sequence.
// The child counts in its own copy of the memory after the fork; the parent's value does not move.
int gSyncs = 0;
int gKillAt = 0; // 0: count only

// SQLite sees only a sqlite3_file pointer, so base has to be the first member for the casts
// between the two types to work.
struct KillFile {
    sqlite3_file base;
    sqlite3_file* real; // lives right after this struct, in the same allocation
};

// Valid only for files that went through Open, which sets the real pointer.
sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<KillFile*>(f)->real;
}

// If the underlying open left no methods, there is nothing to close below.
int Close(sqlite3_file* f) {
    return Real(f)->pMethods ? Real(f)->pMethods->xClose(Real(f)) : SQLITE_OK;
}
int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
    return Real(f)->pMethods->xRead(Real(f), p, n, o);
}
int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
    return Real(f)->pMethods->xWrite(Real(f), p, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
// The count goes up before the comparison, so the first sync is number 1 and a gKillAt of 0 never
// matches. SIGKILL cannot be caught: no destructor, rollback or close runs in the child. With
// gKillAt at 3, syncs 1 and 2 complete and the third is never passed on.
int Sync(sqlite3_file* f, int flags) {
    if (++gSyncs == gKillAt) ::raise(SIGKILL); // dies before the data reaches the disk
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
// The four Shm functions carry the shared memory that SQLite uses in write-ahead log mode; they
// are passed on unchanged so that this mode works as without the layer.
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), o, n, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) {
    return Real(f)->pMethods->xUnfetch(Real(f), o, p);
}

// The entries are positional and must follow the field order of sqlite3_io_methods. Version 3
// tells SQLite that the Shm functions and Fetch and Unfetch are present.
const sqlite3_io_methods kMethods = {3,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     Fetch,
                                     Unfetch};

// SQLite supplies the memory behind f, szOsFile bytes of it. The front part holds the KillFile and
// the rest belongs to the real file.
int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<KillFile*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    // SQLite calls xClose only when pMethods is set, so it must not hold leftover bytes if the
    // open fails.
    file->base.pMethods = nullptr;
    // The real layer gets itself as the first argument, not the copy, because it may read its own
    // data through that pointer.
    const int rc = gReal->xOpen(gReal, name, file->real, flags, outFlags);
    // This depends on the real file's methods and not on rc: a failed open that still set them has
    // to be closed, and SQLite does so only if it finds methods here.
    if (file->real->pMethods) file->base.pMethods = &kMethods;
    return rc;
}

// Makes the killing layer SQLite's default (in the child only).
void InstallKillAtSync(int n) {
    // SQLite keeps the pointer after registration, so the object must outlive this function.
    static sqlite3_vfs vfs;
    // Has to be looked up before the registration below, or the default found would be this layer
    // and Open would call itself.
    gReal = sqlite3_vfs_find(nullptr);
    // The copy keeps the real functions for deleting, finding and naming files; only the opening
    // is replaced.
    vfs = *gReal;
    vfs.zName = "kill-at-sync";
    // Room for both structs in one allocation: with a KillFile of 16 bytes and a real size of 120,
    // SQLite reserves 136.
    vfs.szOsFile = static_cast<int>(sizeof(KillFile)) + gReal->szOsFile;
    vfs.xOpen = Open;
    gSyncs = 0;
    gKillAt = n;
    sqlite3_vfs_register(&vfs, 1);
}

// ---- the test ------------------------------------------------------------------------------------

struct Outcome {
    bool killed = false;
    // It is -1 when the child was killed or its level did not finish, because no count was sent.
    int syncs = 0; // when not killed: how many syncs the whole run made
};

// One uninterrupted run finds the number of syncs, then the same level is played again once for
// each of them, from an empty folder, and killed there. The game runs only in the child, so the
// parent stays alive to inspect what was left on disk.
class GameFinishedPanelCrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("hb-crash-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        prefs_ = (dir_ / "prefs.sqlite3").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Plays one level of a one-floor chapter in a child process killed at its n-th sync (0: never).
    Outcome PlayInChild(bool win, int killAt) {
        int pipeFds[2];
        // The default Outcome has no kill and 0 syncs, which KillAtEverySync rejects in the
        // counting run.
        if (::pipe(pipeFds) != 0) return {};
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(pipeFds[0]);
            // Must come before the preferences are opened, so that their file goes through the
            // layer and its first sync is counted.
            InstallKillAtSync(killAt);
            int syncs = -1;
            {
                // The fixed seed makes the runs repeat: sync n has to fall at the same moment as
                // in the counting run. The surrounding block destroys the world before the
                // preferences are closed.
                engine::testing::World world(engine::testing::WorldOptions{.seed = 3});
                if (engine::PlayerPrefs::Open(prefs_)) {
                    // Today's daily reward is already collected: the level's coins are the only ones.
                    engine::PlayerPrefs::SetString("LastLoginTime", engine::Clock::Today().ToString());
                    AnalyticsSdk::Install(std::make_shared<CapturingAnalyticsSdk>());
                    content::RegisterFightContent();
                    if (content::LoadGameData().ok()) {
                        auto* chapter = engine::AssetDatabase::Create<ChapterData>("CrashChapter");
                        chapter->chapterName = "Crash";
                        chapter->chapterIndex = 77;
                        chapter->floorCount = 1;
                        // The outcome is forced by the numbers: enemies with 1 health that do no
                        // damage for a win, 100000 health and 500 damage for a loss.
                        chapter->enemyHealth = win ? 1 : 100000;
                        chapter->enemyDamage = win ? 0 : 500;
                        chapter->chapterMaxReward = 40;
                        content::RegisterScenes();
                        content::AutoPlayOptions options;
                        options.chapter = 77;
                        options.report = [](const std::string&) {};
                        content::StartAutoPlayer(options);
                        world.LoadScene("Loading");
                        // Here the value mainly marks that the level finished; the final count is
                        // taken after the close.
                        if (world.StepUntil([] { return engine::Application::quitRequested; }, 60 * 300))
                            syncs = gSyncs;
                    }
                }
                world.runtime().DestroyAll();
            }
            engine::PlayerPrefs::Close();
            // Closing the preferences may sync too, and those points have to be tested as well. If
            // the level ends at 5 syncs and the close makes one more, 6 is sent.
            syncs = syncs < 0 ? -1 : gSyncs;
            [[maybe_unused]] auto written = ::write(pipeFds[1], &syncs, sizeof syncs);
            ::_exit(0);
        }
        ::close(pipeFds[1]);
        int syncs = -1;
        // A killed child writes nothing, so the read meets the end of the pipe and syncs stays -1.
        // That end is seen only because the parent has closed its own writing side first.
        [[maybe_unused]] auto got = ::read(pipeFds[0], &syncs, sizeof syncs);
        ::close(pipeFds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        Outcome outcome;
        // Only death by SIGKILL counts; a crash by another signal leaves this false and fails the
        // check in KillAtEverySync.
        outcome.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        outcome.syncs = syncs;
        return outcome;
    }

    // Reopens the file as the next start would and checks that its counters agree.
    void ExpectConsistent(bool win, int killAt) {
        SCOPED_TRACE("killed at sync " + std::to_string(killAt) + " of a " + (win ? "win" : "loss"));
        // This goes through SQLite's ordinary file layer, which undoes a transaction that the kill
        // cut short.
        ASSERT_TRUE(engine::PlayerPrefs::Open(prefs_));
        using P = engine::PlayerPrefs;
        const bool paid = P::GetFloat("Coins", 0) > 0;
        const int wins = P::GetInt("GameStatsWin", 0);
        const int losses = P::GetInt("GameStatsLose", 0);
        // Checked both ways: coins without a result fail, and so does a result without coins.
        EXPECT_EQ(paid, wins + losses > 0) << "coins paid if and only if a result is stored";
        EXPECT_EQ(wins, P::GetInt("WinCountCrash", 0));
        EXPECT_EQ(static_cast<float>(losses), P::GetFloat("LoseCounter", 0));
        // No coins is a valid state, left by a kill before the result was stored; a part of the 40
        // is not.
        if (paid) {
            EXPECT_FLOAT_EQ(P::GetFloat("Coins", 0), 40);
        }
        // The counter of the outcome that was not played must stay untouched.
        EXPECT_EQ(win ? losses : wins, 0);
        engine::PlayerPrefs::Close();
        for (const auto& entry : fs::directory_iterator(dir_))
            EXPECT_EQ(entry.path().filename().string().find(".broken-"), std::string::npos)
                << "the file was readable after the crash";
        // The next child must start without counters or journal files, or results of two runs
        // would add up.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }

    void KillAtEverySync(bool win) {
        const Outcome whole = PlayInChild(win, 0);
        // A broken counting run ends the test here, since without its count there are no sync
        // points to go through.
        ASSERT_FALSE(whole.killed);
        ASSERT_GT(whole.syncs, 0) << "the level did not finish in the child";
        RecordProperty("syncs", whole.syncs);
        {
            ASSERT_TRUE(engine::PlayerPrefs::Open(prefs_));
            // A run that stored nothing would pass the consistency checks, so the whole run has to
            // prove that a result is written.
            EXPECT_EQ(engine::PlayerPrefs::GetInt(win ? "GameStatsWin" : "GameStatsLose", 0), 1);
            engine::PlayerPrefs::Close();
        }
        ExpectConsistent(win, 0);
        // The last sync is included. A level with 6 syncs takes 7 child runs, the counting one
        // among them.
        for (int n = 1; n <= whole.syncs; ++n) {
            const Outcome cut = PlayInChild(win, n);
            EXPECT_TRUE(cut.killed) << "sync " << n << " of " << whole.syncs << " was not reached";
            ExpectConsistent(win, n);
        }
    }

    fs::path dir_;
    std::string prefs_;
};

TEST_F(GameFinishedPanelCrashTest, AWonLevelKilledAtAnySyncStoresAllOrNoneOfItsResult) {
    KillAtEverySync(true);
}

TEST_F(GameFinishedPanelCrashTest, ALostLevelKilledAtAnySyncStoresAllOrNoneOfItsResult) {
    KillAtEverySync(false);
}

} // namespace
