#include "engine/ui/UIAtlas.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

namespace {

constexpr int kGutter = 2;

// What a slot holds: pixels written into it, or a drawing painted when needed.
struct Entry {
    UIAtlas::Slot slot;
    std::vector<std::uint8_t> pixels;
    UIAtlas::Painter painter;
    std::uint64_t serial = 0; // which filling of the slot this is
};

// A drawing painted ahead of its page's first upload, on a thread of its own.
struct AheadJob {
    size_t page = 0;
    int key = 0;
    std::uint64_t serial = 0;
    UIAtlas::Painter painter;
    std::vector<std::uint8_t> pixels;
};

struct Page {
    std::shared_ptr<Texture> texture;
    int shelfY = 0;      // top of the current shelf
    int shelfHeight = 0; // tallest item on it
    int cursorX = 0;
    std::unordered_map<int, Entry> entries; // by slot position
    bool filled = false;                    // a renderer has asked for the pixels once
};

struct AtlasState {
    std::vector<Page> pages;
    std::uint64_t nextSerial = 1;
    std::vector<AheadJob> ahead;       // read and written only by the painters until they are joined
    std::vector<std::thread> painters; // painting `ahead`
    void JoinPainters() {
        for (std::thread& t : painters)
            t.join();
        painters.clear();
    }
    ~AtlasState() { JoinPainters(); }
};

AtlasState& A() {
    static AtlasState a;
    return a;
}

int Key(const UIAtlas::Slot& s) {
    return s.y * UIAtlas::kPageWidth + s.x;
}

size_t Bytes(const UIAtlas::Slot& s) {
    return static_cast<size_t>(s.width) * static_cast<size_t>(s.height) * 4;
}

std::vector<std::uint8_t> PixelsOf(const Entry& e) {
    if (!e.painter) return e.pixels;
    std::vector<std::uint8_t> px = e.painter();
    if (px.size() != Bytes(e.slot)) return {};
    return px;
}

// Paints items 0..count-1 side by side on up to `most` threads (they share nothing but read-only
// shapes), taking them in order. With `alsoHere` the calling thread paints too and the threads are
// joined before this returns; otherwise the threads are returned, still painting.
std::vector<std::thread> PaintSideBySide(size_t count, std::function<void(size_t)> paintOne, unsigned most,
                                         bool alsoHere) {
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned others = cores > 1 ? cores - 1 : 0; // cores besides the calling thread's
    const unsigned helpers = std::min(alsoHere ? most - 1 : most, others);
    auto next = std::make_shared<std::atomic<size_t>>(0);
    auto paint = [next, count, paintOne = std::move(paintOne)] {
        for (size_t i = (*next)++; i < count; i = (*next)++)
            paintOne(i);
    };
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < helpers && (count > 8 || (!alsoHere && i == 0)); ++i)
        threads.emplace_back(paint);
    if (alsoHere) {
        paint();
        for (std::thread& th : threads)
            th.join();
        threads.clear();
    }
    return threads;
}

bool LargerFirst(const UIAtlas::Slot& a, const UIAtlas::Slot& b) {
    return Bytes(a) != Bytes(b) ? Bytes(a) > Bytes(b) : Key(a) < Key(b);
}

// Every slot of a page as patches, for a renderer that has none of it yet. Drawings painted ahead
// for the slot's current filling are taken as they are; the rest are painted now, the largest
// first, so that no thread is left with a big one at the end while the others wait.
void FillPage(size_t index, Texture& t) {
    AtlasState& a = A();
    a.JoinPainters();
    Page& p = a.pages[index];
    std::vector<const Entry*> entries;
    std::vector<std::vector<std::uint8_t>> pixels;
    std::unordered_set<int> taken;
    for (AheadJob& job : a.ahead) {
        const auto it = job.page == index ? p.entries.find(job.key) : p.entries.end();
        if (it == p.entries.end() || it->second.serial != job.serial || job.pixels.empty()) continue;
        entries.push_back(&it->second);
        pixels.push_back(std::move(job.pixels));
        taken.insert(job.key);
    }
    std::erase_if(a.ahead, [index](const AheadJob& job) { return job.page == index; });
    const size_t painted = entries.size();
    for (const auto& [key, e] : p.entries)
        if (!taken.contains(key)) entries.push_back(&e);
    std::sort(entries.begin() + static_cast<std::ptrdiff_t>(painted), entries.end(),
              [](const Entry* x, const Entry* y) { return LargerFirst(x->slot, y->slot); });
    pixels.resize(entries.size());
    PaintSideBySide(
        entries.size() - painted, [&](size_t i) { pixels[painted + i] = PixelsOf(*entries[painted + i]); }, 8,
        true);
    for (size_t i = 0; i < entries.size(); ++i) {
        const UIAtlas::Slot& s = entries[i]->slot;
        if (!pixels[i].empty()) t.patches.push_back({s.x, s.y, s.width, s.height, std::move(pixels[i])});
    }
    p.filled = true;
}

Page* PageOf(const Texture* texture) {
    for (Page& p : A().pages)
        if (p.texture.get() == texture) return &p;
    return nullptr;
}

Page& NewPage() {
    auto& pages = A().pages;
    const size_t index = pages.size();
    Page p;
    p.texture = std::make_shared<Texture>();
    p.texture->width = UIAtlas::kPageWidth;
    p.texture->height = UIAtlas::kPageHeight;
    p.texture->name = "ui-atlas-" + std::to_string(index);
    p.texture->smooth = true;
    p.texture->fill = [index](Texture& t) { FillPage(index, t); };
    pages.push_back(std::move(p));
    return pages.back();
}

bool TryPlace(Page& p, int w, int h, UIAtlas::Slot& out) {
    const int need = w + 2 * kGutter;
    const int needH = h + 2 * kGutter;
    if (p.cursorX + need > UIAtlas::kPageWidth) { // next shelf
        p.shelfY += p.shelfHeight;
        p.shelfHeight = 0;
        p.cursorX = 0;
    }
    if (p.shelfY + needH > UIAtlas::kPageHeight || need > UIAtlas::kPageWidth) return false;
    out.texture = p.texture;
    out.x = p.cursorX + kGutter;
    out.y = p.shelfY + kGutter;
    out.width = w;
    out.height = h;
    p.cursorX += need;
    p.shelfHeight = std::max(p.shelfHeight, needH);
    return true;
}

// Records what a slot holds; once a renderer has the page, the pixels also go to it as a patch.
void Put(const UIAtlas::Slot& slot, Entry entry) {
    Page* page = slot.texture ? PageOf(slot.texture.get()) : nullptr;
    if (!page) return;
    Texture& t = *page->texture;
    entry.serial = A().nextSerial++;
    if (page->filled) {
        std::vector<std::uint8_t> px = PixelsOf(entry);
        if (!px.empty()) t.patches.push_back({slot.x, slot.y, slot.width, slot.height, std::move(px)});
    }
    page->entries[Key(slot)] = std::move(entry);
    t.Touch();
}

} // namespace

UIAtlas::Slot UIAtlas::Allocate(int width, int height) {
    Slot s;
    if (width <= 0 || height <= 0 || width + 2 * kGutter > kPageWidth || height + 2 * kGutter > kPageHeight)
        return s;
    auto& pages = A().pages;
    if (pages.empty()) NewPage();
    // Try the newest page first, then open a new one.
    if (TryPlace(pages.back(), width, height, s)) return s;
    TryPlace(NewPage(), width, height, s);
    return s;
}

void UIAtlas::Write(const Slot& slot, const std::uint8_t* rgba) {
    if (!slot.texture || !rgba) return;
    Entry e;
    e.slot = slot;
    e.pixels.assign(rgba, rgba + Bytes(slot));
    Put(slot, std::move(e));
}

void UIAtlas::Draw(const Slot& slot, Painter painter) {
    if (!slot.texture || !painter) return;
    Entry e;
    e.slot = slot;
    e.painter = std::move(painter);
    Put(slot, std::move(e));
}

std::vector<std::uint8_t> UIAtlas::Read(const Slot& slot) {
    const Page* page = slot.texture ? PageOf(slot.texture.get()) : nullptr;
    if (!page || slot.width <= 0 || slot.height <= 0) return {};
    auto inside = [&](const Slot& s) {
        return slot.x >= s.x && slot.y >= s.y && slot.x + slot.width <= s.x + s.width &&
               slot.y + slot.height <= s.y + s.height;
    };
    const Entry* entry = nullptr;
    if (auto it = page->entries.find(Key(slot)); it != page->entries.end() && inside(it->second.slot))
        entry = &it->second;
    for (auto it = page->entries.begin(); !entry && it != page->entries.end(); ++it)
        if (inside(it->second.slot)) entry = &it->second; // a part of a slot (the white block's middle)
    if (!entry) return {};
    const std::vector<std::uint8_t> all = PixelsOf(*entry);
    if (all.empty()) return {};
    const Slot& s = entry->slot;
    std::vector<std::uint8_t> out(Bytes(slot));
    for (int row = 0; row < slot.height; ++row)
        std::memcpy(&out[static_cast<size_t>(row) * static_cast<size_t>(slot.width) * 4],
                    &all[(static_cast<size_t>(slot.y - s.y + row) * static_cast<size_t>(s.width) +
                          static_cast<size_t>(slot.x - s.x)) *
                         4],
                    static_cast<size_t>(slot.width) * 4);
    return out;
}

void UIAtlas::PaintAhead() {
    AtlasState& a = A();
    if (!a.painters.empty()) return;
    a.ahead.clear();
    for (size_t index = 0; index < a.pages.size(); ++index) {
        if (a.pages[index].filled) continue;
        for (const auto& [key, e] : a.pages[index].entries)
            if (e.painter) a.ahead.push_back({index, key, e.serial, e.painter, {}});
    }
    std::sort(a.ahead.begin(), a.ahead.end(), [&a](const AheadJob& x, const AheadJob& y) {
        return LargerFirst(a.pages[x.page].entries.at(x.key).slot, a.pages[y.page].entries.at(y.key).slot);
    });
    // The painters see only their jobs (each with its own copy of the painter), never the pages,
    // which the game goes on changing meanwhile.
    std::vector<AheadJob>* jobs = &a.ahead;
    std::vector<size_t> bytes;
    for (const AheadJob& job : a.ahead)
        bytes.push_back(Bytes(a.pages[job.page].entries.at(job.key).slot));
    a.painters = PaintSideBySide(
        a.ahead.size(),
        [jobs, bytes = std::move(bytes)](size_t i) {
            AheadJob& job = (*jobs)[i];
            job.pixels = job.painter();
            if (job.pixels.size() != bytes[i]) job.pixels.clear();
        },
        3, false); // a few: the thread opening the window must not wait for a core
}

const UIAtlas::Slot& UIAtlas::White() {
    static const Slot white = [] {
        Slot s = Allocate(8, 8);
        std::vector<std::uint8_t> px(8 * 8 * 4, 255);
        Write(s, px.data());
        // Use the middle of the block so that smooth sampling never reaches the gutter.
        s.x += 2;
        s.y += 2;
        s.width = 4;
        s.height = 4;
        return s;
    }();
    return white;
}

} // namespace engine
