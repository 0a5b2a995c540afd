#include "engine/ui/UIAtlas.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine {

namespace {

constexpr int kGutter = 2;

struct Page {
    std::shared_ptr<Texture> texture;
    int shelfY = 0;      // top of the current shelf
    int shelfHeight = 0; // tallest item on it
    int cursorX = 0;
};

struct AtlasState {
    std::vector<Page> pages;
};

AtlasState& A() {
    static AtlasState a;
    return a;
}

Page& NewPage() {
    auto& pages = A().pages;
    Page p;
    p.texture = std::make_shared<Texture>(UIAtlas::kPageSize, UIAtlas::kPageSize);
    p.texture->name = "ui-atlas-" + std::to_string(pages.size());
    p.texture->smooth = true;
    pages.push_back(std::move(p));
    return pages.back();
}

bool TryPlace(Page& p, int w, int h, UIAtlas::Slot& out) {
    const int need = w + 2 * kGutter;
    const int needH = h + 2 * kGutter;
    if (p.cursorX + need > UIAtlas::kPageSize) { // next shelf
        p.shelfY += p.shelfHeight;
        p.shelfHeight = 0;
        p.cursorX = 0;
    }
    if (p.shelfY + needH > UIAtlas::kPageSize || need > UIAtlas::kPageSize) return false;
    out.texture = p.texture;
    out.x = p.cursorX + kGutter;
    out.y = p.shelfY + kGutter;
    out.width = w;
    out.height = h;
    p.cursorX += need;
    p.shelfHeight = std::max(p.shelfHeight, needH);
    return true;
}

} // namespace

UIAtlas::Slot UIAtlas::Allocate(int width, int height) {
    Slot s;
    if (width <= 0 || height <= 0 || width + 2 * kGutter > kPageSize || height + 2 * kGutter > kPageSize)
        return s;
    auto& pages = A().pages;
    if (pages.empty()) NewPage();
    // Try the newest page first, then open a new one.
    if (TryPlace(pages.back(), width, height, s)) return s;
    TryPlace(NewPage(), width, height, s);
    return s;
}

void UIAtlas::Write(const Slot& slot, const std::uint8_t* rgba) {
    if (!slot.texture) return;
    Texture& t = *slot.texture;
    for (int row = 0; row < slot.height; ++row) {
        std::memcpy(&t.rgba[(static_cast<size_t>(slot.y + row) * static_cast<size_t>(t.width) +
                             static_cast<size_t>(slot.x)) *
                            4],
                    rgba + static_cast<size_t>(row) * static_cast<size_t>(slot.width) * 4,
                    static_cast<size_t>(slot.width) * 4);
    }
    t.Touch();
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
