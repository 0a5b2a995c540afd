/*
 * Paints the game's icons from signed distance shapes and registers each one by name as a drawing
 * callback. RegisterGameIcons runs the three groups once, after the built-in sprites; every entry
 * goes through Icon, which adds the shared size, margin and drop shadow. Inside a drawing the
 * calls paint in order, later ones over earlier ones, so their sequence is part of the picture.
 * Shapes used by an "on" and an "off" icon come from small helper functions, which keeps the pair
 * identical apart from the mark.
 */
#include "content/ui/GameIcons.h"

#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/SpritePainter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace content {

namespace {

using namespace engine::paint;
using V = engine::Vector2;

// Palette.
const Rgba kWhite = Hex(0xFFFFFF);
const Rgba kInk = Hex(0x2B2D42);
const Rgba kGold = Hex(0xFFC83A);
const Rgba kGoldDark = Hex(0xC9870F);
const Rgba kGoldLight = Hex(0xFFE890);
const Rgba kRed = Hex(0xFF4D5E);
const Rgba kRedDark = Hex(0xB3193A);
const Rgba kSkin = Hex(0xF5B98A);
const Rgba kSkinDark = Hex(0x9C5B36);
const Rgba kSteel = Hex(0xD9E1EA);
const Rgba kSteelMid = Hex(0x8D99AE);
const Rgba kSteelDark = Hex(0x3A4150);
const Rgba kBrown = Hex(0xB8702F);
const Rgba kBrownDark = Hex(0x5E3515);
const Rgba kBlue = Hex(0x3D7BF5);
const Rgba kBlueDark = Hex(0x1E3F8A);
const Rgba kGreen = Hex(0x5DB34A);
const Rgba kGreenDark = Hex(0x2F5E27);
const Rgba kPurple = Hex(0x8E5CFF);
const Rgba kPurpleDark = Hex(0x4B2A9E);

constexpr int kIcon = 128;
constexpr float kIconMargin = 8;

// An icon, painted (with its drop shadow) only when a renderer needs it.
void Icon(const std::string& name, void (*draw)(Picture&)) {
    engine::SpriteLibrary::AddDrawing(name, {kIcon, kIcon, 100.0f, kIconMargin}, [draw](Picture& p) {
        draw(p);
        // Comes after the drawing so that it works on the finished picture, erased parts included.
        p.DropShadow(3.0f, 3.0f, 0.35f);
    });
}

// ---- Icons (design space 100×100, y down) ----------------------------------------------------

void ResourceIcons() {
    // Built from the outside in: the disc has radius 42, the inner ring 31 and the star's points
    // 17, so the star stays clear of the ring. The translucent glint goes last, over the gold.
    Icon("coin", [](Picture& p) {
        p.Outlined(Circle({50, 50}, 42), kGold, kGoldDark, 5);
        p.Fill(Ring({50, 50}, 31, 4), Hex(0xE3A623));
        p.Fill(Star({50, 51}, 5, 17, 7.5f), kGoldLight);
        p.Fill(Intersect(Ring({50, 50}, 37, 3.5f), Union({Below(38), LeftOf(30)})), Rgba{1, 1, 1, 0.65f});
    });
    Icon("meat", [](Picture& p) {
        // The bone is painted first and starts at (58, 42), inside the meat's ellipse, so the meat
        // painted next hides that end.
        const Sdf bone = Union({Segment({58, 42}, {80, 20}, 7), Circle({87, 21}, 8), Circle({79, 13}, 8)});
        p.Outlined(bone, Hex(0xF3E9D2), Hex(0x9C8B6A), 3.5f);
        const Sdf meat = Ellipse({40, 60}, {32, 25}, -40);
        p.Outlined(meat, Hex(0xD2553F), Hex(0x7A2E1E), 4.5f);
        p.Fill(Ellipse({32, 52}, {14, 7}, -40), Hex(0xF08A6A, 0.9f));
    });
    Icon("star", [](Picture& p) {
        const Sdf star = Grow(Star({50, 54}, 5, 42, 19), 2.5f);
        p.Outlined(star, Hex(0xFFD23F), Hex(0xD98A00), 4.5f);
        p.Fill(Grow(Star({50, 54}, 5, 24, 11), 1), Hex(0xFFE88A));
        p.Fill(Circle({42, 40}, 4.5f), Rgba{1, 1, 1, 0.8f});
    });
    Icon("heart", [](Picture& p) {
        // Two circles of radius 21 centred at x 32 and 68 reach x 53 and 47, so they overlap by 6
        // units in the middle. The triangle fills in below them down to the tip at y 88.
        const Sdf heart =
            Union({Circle({32, 38}, 21), Circle({68, 38}, 21), Polygon({{13, 46}, {87, 46}, {50, 88}}, 2)});
        p.Outlined(heart, kRed, kRedDark, 4.5f);
        p.Fill(Ellipse({30, 32}, {8, 5}, -30), Rgba{1, 1, 1, 0.65f});
    });
    Icon("chest", [](Picture& p) {
        const Sdf chest = Union({Box({50, 40}, {37, 14}, 9), Box({50, 67}, {37, 20}, 4)});
        p.Outlined(chest, kBrown, kBrownDark, 4);
        // The bands run from y 19 to 89 while the chest runs from 26 to 87; intersecting with the
        // chest trims them to its rounded outline.
        p.Fill(Intersect(Union({Box({28, 54}, {4.5f, 35}, 1), Box({72, 54}, {4.5f, 35}, 1)}), chest), kGold);
        p.Fill(Segment({13, 53}, {87, 53}, 2), kBrownDark);
        p.Outlined(Box({50, 56}, {8, 10}, 2), kGold, kBrownDark, 2.5f);
        p.Fill(Circle({50, 55}, 2.5f), kBrownDark);
    });
    Icon("calendar", [](Picture& p) {
        const Sdf page = Box({50, 56}, {37, 33}, 8);
        p.Outlined(page, kWhite, Hex(0x5C677D), 3.5f);
        // Cutting the red header with the page gives it the page's rounded top corners.
        p.Fill(Intersect(Box({50, 34}, {37, 12}, 0), page), kRed);
        p.Fill(Union({Segment({33, 14}, {33, 30}, 4), Segment({67, 14}, {67, 30}, 4)}), Hex(0x5C677D));
        // Day cells are centred at x 32, 50 and 68 and at y 58 and 74. The last one, row 1 and
        // column 2 at (68, 74), is the red one.
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col)
                p.Fill(Box({32.0f + 18.0f * static_cast<float>(col), 58.0f + 16.0f * static_cast<float>(row)},
                           {6, 5.5f}, 2),
                       row == 1 && col == 2 ? kRed : Hex(0xC5CCD6));
    });
    Icon("trophy", [](Picture& p) {
        const Sdf handles = Union(
            {Intersect(Ring({22, 32}, 11, 6), LeftOf(30)), Intersect(Ring({78, 32}, 11, 6), RightOf(70))});
        const Sdf cup = Intersect(Circle({50, 20}, 31), Above(16));
        const Sdf body = Union({cup, handles, Box({50, 62}, {5, 9}, 0), Box({50, 78}, {19, 6}, 3),
                                Box({50, 88}, {25, 4.5f}, 2)});
        // The grown silhouette is painted dark and the body over it, leaving a rim around the
        // whole trophy. Outlining the parts one by one would draw lines where cup, handles and
        // foot meet.
        p.Fill(Grow(body, 4), kGoldDark);
        p.Fill(body, kGold);
        p.Fill(Box({50, 88}, {25, 4.5f}, 2), Hex(0xE3A623));
        p.Fill(Segment({38, 24}, {38, 38}, 3), kGoldLight);
        p.Fill(Grow(Star({50, 32}, 5, 10, 4.5f), 0.5f), kGoldLight);
    });
    Icon("talent", [](Picture& p) {
        p.Outlined(Circle({50, 50}, 41), kPurple, kPurpleDark, 4.5f);
        // The lower chevron is the upper one moved down by 20 units.
        p.Fill(
            Union({Polyline({{31, 52}, {50, 33}, {69, 52}}, 6), Polyline({{31, 72}, {50, 53}, {69, 72}}, 6)}),
            kWhite);
    });
}

void MoveIcons() {
    Icon("fist", [](Picture& p) {
        // Box sizes are half extents: four fingers 15 wide stand 14 apart, so neighbours overlap
        // by 1 unit and merge into one outline with the palm. That leaves no gap between them,
        // which is why the creases at x 36, 50 and 64 are drawn separately.
        const Sdf hand =
            Union({Box({50, 62}, {28, 24}, 12), Box({29, 36}, {7.5f, 11}, 7), Box({43, 34}, {7.5f, 12}, 7),
                   Box({57, 34}, {7.5f, 12}, 7), Box({71, 36}, {7.5f, 11}, 7)});
        p.Outlined(hand, kSkin, kSkinDark, 4);
        p.Fill(Union({Segment({36, 30}, {36, 44}, 1.3f), Segment({50, 28}, {50, 44}, 1.3f),
                      Segment({64, 30}, {64, 44}, 1.3f)}),
               Hex(0xC47B4E));
        // The thumb is outlined on its own after the hand, so its edge stays visible where it
        // crosses the palm.
        p.Outlined(Box({42, 58}, {18, 7}, 7, -12), kSkin, kSkinDark, 3);
    });
    Icon("knee", [](Picture& p) {
        // A raised knee: thigh forward from the hip, shin hanging down to a shoe.
        const Sdf leg =
            Union({Segment({18, 30}, {54, 46}, 12), Segment({54, 46}, {44, 80}, 10), Circle({55, 45}, 13)});
        // Thigh and shin share the point (54, 46), and the larger circle there rounds the joint.
        // The shoe follows, covering the shin's end at y 80.
        p.Outlined(leg, kBlue, kBlueDark, 4);
        p.Outlined(Box({38, 86}, {14, 7}, 6), kRed, kRedDark, 3.5f);
        p.Fill(Circle({53, 40}, 5), Hex(0x8FB4FF));
        p.Fill(Union({Segment({74, 28}, {84, 21}, 2.8f), Segment({77, 42}, {90, 42}, 2.8f),
                      Segment({74, 56}, {84, 63}, 2.8f)}),
               kGold);
    });
    Icon("kick", [](Picture& p) {
        const Sdf leg = Union({Segment({16, 76}, {44, 56}, 10), Segment({44, 56}, {74, 42}, 9)});
        p.Outlined(leg, kBlue, kBlueDark, 4);
        p.Outlined(Box({82, 40}, {11, 8}, 6, -22), kRed, kRedDark, 3.5f);
        p.Fill(Union({Segment({8, 38}, {28, 38}, 2.8f), Segment({4, 52}, {22, 52}, 2.8f),
                      Segment({14, 26}, {32, 26}, 2.8f)}),
               kSteelMid);
    });
    Icon("gun", [](Picture& p) {
        const Sdf gun = Union({Box({54, 36}, {36, 9.5f}, 3), Box({28, 60}, {9.5f, 19}, 4, 14),
                               Intersect(Ring({50, 51}, 9, 4.5f), Above(45))});
        p.Outlined(gun, Hex(0x4A5060), Hex(0x1F2430), 4);
        p.Fill(Box({56, 31}, {30, 2}, 1), kSteelMid);
    });
    Icon("shotgun", [](Picture& p) {
        const Sdf metal =
            Union({Box({60, 36}, {36, 5}, 2.5f), Box({58, 46}, {28, 4}, 2), Box({30, 42}, {10, 9}, 3)});
        const Sdf wood =
            Union({Box({68, 47}, {10, 6.5f}, 3), Polygon({{22, 37}, {22, 52}, {6, 66}, {3, 55}}, 1.5f)});
        // One dark rim lies under metal and wood together, so the two colours meet without a dark
        // line between them. It must be painted before both.
        p.Fill(Grow(Union({metal, wood}), 4), Hex(0x1F2430));
        p.Fill(metal, Hex(0x4A5060));
        p.Fill(wood, Hex(0x8B5A2B));
        p.Fill(Box({60, 33}, {32, 1.5f}, 1), kSteelMid);
    });
    Icon("grenade", [](Picture& p) {
        const Sdf body = Ellipse({48, 60}, {26, 30});
        p.Outlined(body, kGreen, kGreenDark, 4);
        // The grid lines run slightly past the body, for example x 20 to 76 against 22 to 74, and
        // are cut to it so that they end exactly at its edge.
        p.Fill(Intersect(Union({Segment({20, 52}, {76, 52}, 1.6f), Segment({20, 67}, {76, 67}, 1.6f),
                                Segment({48, 28}, {48, 92}, 1.6f)}),
                         body),
               kGreenDark);
        p.Fill(Ellipse({38, 48}, {6, 9}, 20), Rgba{1, 1, 1, 0.35f});
        p.Outlined(Union({Box({48, 28}, {10, 6}, 2), Segment({56, 24}, {72, 44}, 3.5f)}), kSteelMid,
                   kSteelDark, 3);
        p.Outlined(Ring({68, 16}, 8, 3.5f), kSteel, kSteelDark, 2);
    });
    Icon("harpoon", [](Picture& p) {
        // The rope is painted before the shaft, which covers the place where they join at (16,
        // 86).
        p.Outlined(Polyline({{16, 86}, {9, 79}, {14, 71}, {7, 64}}, 2.2f), Hex(0xC08A4A), kBrownDark, 2);
        p.Outlined(Segment({16, 86}, {72, 30}, 3.5f), kSteelMid, kSteelDark, 2.5f);
        const Sdf head =
            Union({Polygon({{91, 9}, {80, 36}, {64, 20}}, 1), Polygon({{66, 34}, {58, 46}, {72, 38}}, 0.5f),
                   Polygon({{46, 24}, {54, 16}, {58, 30}}, 0.5f)});
        p.Outlined(head, kSteel, kSteelDark, 3);
    });
    Icon("blades", [](Picture& p) {
        const Sdf star = Subtract(Grow(Star({50, 50}, 4, 45, 13, -45), 1.5f), Circle({50, 50}, 7));
        p.Outlined(star, kSteel, kSteelDark, 3.5f);
        p.Fill(Intersect(star, Below(50)), Rgba{1, 1, 1, 0.35f});
    });
    Icon("rocket", [](Picture& p) {
        // The rocket is written upright, nose at the top, and tilted by this helper. It turns the
        // sample point by -45 degrees about the centre before asking the shape, so the shape
        // itself appears turned the opposite way. Every part has to pass through it, or that part
        // would stay upright.
        auto up = [](Sdf s) { return [s](V q) { return s(Rot(q, {50, 50}, -45)); }; };
        p.Fill(up(Ellipse({50, 88}, {8, 13})), Hex(0xFF9F1C));
        p.Fill(up(Ellipse({50, 86}, {4, 8})), Hex(0xFFE066));
        const Sdf fins = up(
            Union({Polygon({{39, 62}, {28, 80}, {39, 76}}, 1), Polygon({{61, 62}, {72, 80}, {61, 76}}, 1)}));
        p.Outlined(fins, kRed, kRedDark, 3);
        p.Outlined(up(Box({50, 54}, {11, 24}, 9)), kSteel, kSteelDark, 3.5f);
        p.Outlined(up(Polygon({{39.5f, 34}, {60.5f, 34}, {50, 12}}, 2)), kRed, kRedDark, 3);
        p.Fill(up(Circle({50, 48}, 5)), kBlue);
    });
    Icon("glove", [](Picture& p) {
        const Sdf glove = Union({Circle({54, 44}, 30), Circle({27, 55}, 12), Box({46, 58}, {26, 14}, 10)});
        p.Outlined(glove, kRed, kRedDark, 4);
        p.Outlined(Box({52, 80}, {22, 10}, 4), Hex(0xF1F1F1), Hex(0x7A7F8C), 3.5f);
        p.Fill(Ellipse({46, 30}, {11, 6}, -15), Rgba{1, 1, 1, 0.5f});
    });
}

// Shapes that two icons share.
Sdf Speaker() {
    return Polygon({{16, 40}, {31, 40}, {50, 23}, {50, 77}, {31, 60}, {16, 60}}, 3);
}

// The region right of x 58 whose half height is 1.1 times the distance from x 50; a negative
// result means inside. At x 70 it reaches 22 units above and below y 50. The sound waves are rings
// cut to this region, which keeps them off the speaker on the left.
Sdf Wedge() {
    return [](V q) { return std::max(58.0f - q.x, std::abs(q.y - 50.0f) - (q.x - 50.0f) * 1.1f); };
}

Sdf Music() {
    return Union({Ellipse({33, 73}, {12, 8.5f}, -20), Ellipse({69, 65}, {12, 8.5f}, -20),
                  Segment({43, 71}, {43, 24}, 3.8f), Segment({79, 63}, {79, 16}, 3.8f),
                  Polygon({{41, 20}, {81, 12}, {81, 26}, {41, 34}})});
}

// Taking the absolute distance to the box and subtracting 3 turns the solid box into a frame
// reaching 3 units to either side of its edge. The circle is the button inside the frame.
Sdf Phone() {
    return Union({[](V q) { return std::abs(Box({50, 50}, {16, 29}, 7)(q)) - 3.0f; }, Circle({50, 70}, 3)});
}

// The right zigzag mirrors the left one about x 50: each x becomes 100 - x, as 25 becomes 75 and
// 18 becomes 82. Change both together.
Sdf Shakes() {
    return Union({Polyline({{25, 30}, {18, 38}, {25, 46}, {18, 54}, {25, 62}, {18, 70}}, 2.8f),
                  Polyline({{75, 30}, {82, 38}, {75, 46}, {82, 54}, {75, 62}, {82, 70}}, 2.8f)});
}

void InterfaceIcons() {
    Icon("lock", [](Picture& p) {
        // With y running down, Below(42) keeps the y values under 42, the upper arch on screen.
        // The legs carry on from the ring's sides at x 33 and 67 down to y 52, behind the body,
        // which starts at y 43 and is painted afterwards.
        const Sdf shackle = Union({Intersect(Ring({50, 38}, 17, 8), Below(42)),
                                   Segment({33, 38}, {33, 52}, 4), Segment({67, 38}, {67, 52}, 4)});
        p.Outlined(shackle, Hex(0xAEB8C6), Hex(0x4A5366), 3);
        p.Outlined(Box({50, 66}, {30, 23}, 7), kGold, kGoldDark, 4);
        p.Fill(Union({Circle({50, 61}, 6), Box({50, 71}, {2.5f, 7}, 1.5f)}), Hex(0x6B4A0A));
    });
    Icon("gear", [](Picture& p) {
        std::vector<Sdf> parts{Circle({50, 50}, 31)};
        for (int k = 0; k < 8; ++k) {
            const float angle = 45.0f * static_cast<float>(k);
            // Each tooth is the same box at the top, sampled at a point turned by a multiple of 45
            // degrees. The box reaches down to y 24 and the disc up to y 19, so they overlap and
            // join. `angle` is captured by value because the shape is used after the loop step has
            // ended.
            parts.push_back([angle](V q) { return Box({50, 14}, {8, 10}, 3)(Rot(q, {50, 50}, -angle)); });
        }
        p.Fill(Subtract(Union(parts), Circle({50, 50}, 13)), kWhite);
    });
    Icon("sound_on", [](Picture& p) {
        p.Fill(Union({Speaker(), Intersect(Ring({50, 50}, 17, 6.5f), Wedge()),
                      Intersect(Ring({50, 50}, 31, 6.5f), Wedge())}),
               kWhite);
    });
    Icon("sound_off", [](Picture& p) {
        p.Fill(Union({Speaker(), Segment({62, 38}, {84, 62}, 5), Segment({84, 38}, {62, 62}, 5)}), kWhite);
    });
    Icon("music", [](Picture& p) { p.Fill(Music(), kWhite); });
    Icon("music_off", [](Picture& p) {
        p.Fill(Music(), kWhite);
        // A white stroke on a white note would not show, so a wider band is erased first and the
        // narrower stroke laid into it, leaving a clear gap on both sides. The order of these
        // three calls matters.
        p.Erase(Segment({14, 14}, {86, 86}, 9));
        p.Fill(Segment({16, 16}, {84, 84}, 4.5f), kWhite);
    });
    Icon("vibrate", [](Picture& p) { p.Fill(Union({Phone(), Shakes()}), kWhite); });
    Icon("vibrate_off", [](Picture& p) {
        p.Fill(Union({Phone(), Shakes()}), kWhite);
        p.Erase(Segment({14, 14}, {86, 86}, 9));
        p.Fill(Segment({16, 16}, {84, 84}, 4.5f), kWhite);
    });
    // The corners average to x 48.7 and y 50, so the triangle's weight sits near the icon's centre
    // although its extent, x 36 to 74, leans to the right.
    Icon("play", [](Picture& p) { p.Fill(Polygon({{36, 27}, {36, 73}, {74, 50}}, 7), kWhite); });
    Icon("close", [](Picture& p) {
        p.Fill(Union({Segment({27, 27}, {73, 73}, 7.5f), Segment({73, 27}, {27, 73}, 7.5f)}), kWhite);
    });
    Icon("arrow_right", [](Picture& p) { p.Fill(Polyline({{38, 22}, {66, 50}, {38, 78}}, 7.5f), kWhite); });
    // The right arrow mirrored with 100 - x: 38 becomes 62 and 66 becomes 34.
    Icon("arrow_left", [](Picture& p) { p.Fill(Polyline({{62, 22}, {34, 50}, {62, 78}}, 7.5f), kWhite); });
    Icon("check", [](Picture& p) { p.Fill(Polyline({{22, 52}, {41, 71}, {79, 31}}, 7.5f), kWhite); });
}

} // namespace

void RegisterGameIcons() {
    static bool registered = false;
    if (registered) return;
    // Set before the work starts, so a nested call would return at once as well.
    registered = true;
    engine::SpriteLibrary::LoadBuiltIns(); // the shapes first: the atlas keeps its layout
    ResourceIcons();
    MoveIcons();
    InterfaceIcons();
}

} // namespace content
