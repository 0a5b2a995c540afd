// Frame time of a busy screen: 30 animated figures, 200 live particles and the full set of screen
// panels, at phone sizes. Each iteration is one whole frame (game step, animation, UI, drawing and,
// with a display, showing it), waited on until the GPU is done. Run it by hand, under xvfb-run for
// a window, for instance:
//   xvfb-run -a -s "-screen 0 1200x2000x24" build/<dir>/bench/bench_render
// The "median_ms" counter is the median frame of the run; "cpu_ms" is the processor time of all the
// process's threads (the driver's raster threads too) per frame, which a busy machine blurs less.

#include "content/rigs/HumanoidRig.h"
#include "content/scenes/ShowcaseScene.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/platform/GameLoop.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/render/ParticleSystem.h"
#include "engine/testing/World.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using engine::Vector3;

// Adds figures to the showcase's four until there are `total`: rows of fighters and enemies, some
// running, some in guard, some punching.
void AddCrowd(int total) {
    const content::HumanoidLook looks[] = {content::FighterLook(), content::LightBrawlerLook(),
                                           content::HeavyBruiserLook()};
    for (int i = 4; i < total; ++i) {
        auto* go = engine::GameObject::Create("Extra");
        const int row = i % 3;
        go->transform()->SetPosition(
            Vector3(-3.0f + static_cast<float>(i % 9) * 0.75f, 0, 0.6f + static_cast<float>(row) * 0.45f));
        content::HumanoidRig rig = content::BuildHumanoidRig(go->transform(), looks[i % 3]);
        rig.root->SetLocalRotation(engine::Mathf::Euler(0, i % 2 == 0 ? 90.0f : -90.0f, 0));
        if (i % 3 == 0) {
            engine::Animator* a = content::AddFighterAnimator(*go, rig);
            a->SetFloat("FightScale", 1.0f);
            a->SetLayerWeight(a->GetLayerIndex("Attack"), 1.0f);
            a->SetTrigger("Punch");
        } else {
            engine::Animator* a = content::AddEnemyAnimator(*go, rig);
            a->SetBool("Running", i % 3 == 1);
        }
    }
}

// A steady stream holding about 200 particles.
void AddStream() {
    auto* go = engine::GameObject::Create("Stream");
    go->transform()->SetPosition(Vector3(0.5f, 2.0f, -0.4f));
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->shape = engine::ParticleShape::Sphere;
    ps->startLifetime = engine::MinMax(1.0f);
    ps->rateOverTime = 200;
    ps->startSpeed = engine::MinMax(0.5f, 1.5f);
    ps->startSize = engine::MinMax(0.15f, 0.3f);
    ps->startColor = engine::Color(1.0f, 0.8f, 0.3f, 0.8f);
    ps->maxParticles = 200;
}

void BM_BusyFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    engine::testing::World world;
    engine::LaunchOptions options;
    options.headless = !engine::HasDisplay();
    if (options.headless) options.screenshotPath = "unused.png"; // draws off-screen
    options.width = width;
    options.height = height;
    engine::GameLoop loop(options);
    if (const auto opened = loop.Open(world.runtime()); !opened) {
        state.SkipWithError(opened.error().c_str());
        return;
    }
    if (engine::Screen::width() != width || engine::Screen::height() != height) {
        const std::string why = "the drawable is " + std::to_string(engine::Screen::width()) + "x" +
                                std::to_string(engine::Screen::height()) + ", not the size asked for";
        state.SkipWithError(why.c_str());
        return;
    }
    content::BuildShowcase();
    AddCrowd(30);
    AddStream();
    for (int i = 0; i < 90; ++i) // let the stream fill up and the animators settle
        loop.Frame(world.runtime(), engine::GameLoop::kFixedStep);
    glFinish();

    auto processorMs = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        auto ms = [](const timeval& t) {
            return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
        };
        return ms(usage.ru_utime) + ms(usage.ru_stime);
    };
    const double processorStart = processorMs();
    std::vector<double> frames;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        loop.Frame(world.runtime(), engine::GameLoop::kFixedStep);
        glFinish();
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["median_ms"] = frames[frames.size() / 2];
        state.counters["cpu_ms"] = (processorMs() - processorStart) / static_cast<double>(frames.size());
    }
    state.counters["windowed"] = loop.windowed() ? 1 : 0;
    state.SetLabel(std::to_string(width) + "x" + std::to_string(height));
}

} // namespace

BENCHMARK(BM_BusyFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->MinTime(3.0);

BENCHMARK_MAIN();
