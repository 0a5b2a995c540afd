#include "engine/ui/UIAtlas.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

constexpr int kGutter = 2;

// What a slot holds: pixels written into it, or a drawing painted when needed.
struct Entry {
    UIAtlas::Slot slot;
    std::vector<std::uint8_t> pixels;
    UIAtlas::Painter painter;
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

// Every slot of a page as patches, for a renderer that has none of it yet. The drawings are painted
// side by side on a few threads: they share nothing but read-only shapes. The largest go first, so
// that no thread is left with a big one at the end while the others wait.
void FillPage(size_t index, Texture& t) {
    Page& p = A().pages[index];
    std::vector<const Entry*> entries;
    entries.reserve(p.entries.size());
    for (const auto& [key, e] : p.entries)
        entries.push_back(&e);
    std::sort(entries.begin(), entries.end(), [](const Entry* a, const Entry* b) {
        return Bytes(a->slot) != Bytes(b->slot) ? Bytes(a->slot) > Bytes(b->slot)
                                                : Key(a->slot) < Key(b->slot);
    });
    std::vector<std::vector<std::uint8_t>> pixels(entries.size());
    const unsigned cores = std::thread::hardware_concurrency();
    const unsigned helpers = std::min(7u, cores > 1 ? cores - 1 : 0u);
    std::atomic<size_t> next{0};
    auto paint = [&] {
        for (size_t i = next++; i < entries.size(); i = next++)
            pixels[i] = PixelsOf(*entries[i]);
    };
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < helpers && entries.size() > 8; ++i)
        threads.emplace_back(paint);
    paint();
    for (std::thread& th : threads)
        th.join();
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
