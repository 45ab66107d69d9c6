/*
 * Checks what canvases draw, in which order and where, first with small tagged images and then
 * with a whole sample screen. CanvasTest reads the quads of a drawn frame, so no pixels are needed
 * there. SampleScreenTest builds its tree in the constructor, renders it headless at two sizes,
 * and then inspects both the pixels and the draw list. Positions come from GetWorldCorners, so the
 * checks follow the layout at either size.
 */
#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/atlas.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui_test_support.h"

namespace engine::ui {
namespace {

using testing::UiTest;

class CanvasTest : public UiTest {
protected:
    // An image whose red channel names it in the frame.
    Image& Tagged(RectTransform& parent, const char* name, float tag) {
        Image& image = MakeRect(name, parent, {0, 0}, {100, 100}).gameObject().AddComponent<Image>();
        image.SetColor({tag, 0, 0, 1});
        return image;
    }

    // Returns the red channels in drawing order, so a single comparison covers both which images
    // were drawn and what lies over what.
    std::vector<float> DrawnTags() {
        DrawFrame();
        std::vector<float> tags;
        for (const auto& q : Quads()) tags.push_back(q.color().r);
        return tags;
    }
};

TEST_F(CanvasTest, DrawsCanvasesBySortingOrderAndTheirTreesParentsFirst) {
    // The front canvas is made first, so only the sorting order can put it last in the drawing.
    RectTransform& front = MakeCanvas("front", 5);
    RectTransform& back = MakeCanvas("back", 0);
    Tagged(front, "front image", 0.9f);
    Image& panel = Tagged(back, "panel", 0.1f);
    Tagged(panel.rectTransform(), "label", 0.2f);
    Image& icon = Tagged(back, "icon", 0.3f);
    EXPECT_EQ(DrawnTags(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.9f}));

    // Moves the icon before the panel; the label still follows the panel because it is the panel's
    // child.
    icon.transform().SetAsFirstSibling();
    EXPECT_EQ(DrawnTags(), (std::vector<float>{0.3f, 0.1f, 0.2f, 0.9f}));

    // 10 now exceeds the other canvas's 5, so this whole tree is drawn last.
    back.gameObject().GetComponent<Canvas>()->SetSortingOrder(10);
    EXPECT_EQ(DrawnTags(), (std::vector<float>{0.9f, 0.3f, 0.1f, 0.2f}));
}

TEST_F(CanvasTest, InactiveObjectsAndDisabledCanvasesHideTheirSubtrees) {
    RectTransform& root = MakeCanvas();
    Image& window = Tagged(root, "window", 0.1f);
    Tagged(window.rectTransform(), "title", 0.2f);
    // A canvas inside another is laid out as a child and switches its subtree on and off.
    RectTransform& popup = MakeRect("popup", root, {0, 0}, {400, 300});
    // With anchors and pivot in the parent's lower left corner, the popup starts at the origin and
    // its upper right corner is at its size, (400, 300).
    popup.SetAnchors({0, 0}, {0, 0});
    popup.SetPivot({0, 0});
    Canvas& popupCanvas = popup.gameObject().AddComponent<Canvas>();
    Tagged(popup, "popup text", 0.3f);
    EXPECT_EQ(DrawnTags(), (std::vector<float>{0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(popup.GetWorldCorners()[2], (Vector3{400, 300, 0}));
    EXPECT_FALSE(popupCanvas.isRootCanvas());
    EXPECT_EQ(&popupCanvas.rootCanvas(), root.gameObject().GetComponent<Canvas>());

    // Each call hides a different part: the popup's text on one side, the window with its title on
    // the other.
    popupCanvas.SetEnabled(false);
    window.gameObject().SetActive(false);
    EXPECT_TRUE(DrawnTags().empty());

    window.gameObject().SetActive(true);
    // Disabling the root canvas also hides the popup's subtree; the popup's own canvas is still
    // off from before.
    root.gameObject().GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_TRUE(DrawnTags().empty());
}

TEST_F(CanvasTest, TheRootFollowsTheScreenAndTheScaler) {
    RectTransform& root = MakeCanvas();
    // Half the reference size in both directions gives a scale of 0.5, while the rect stays in
    // reference units.
    Screen::SetSize(540, 960);
    EXPECT_EQ(root.rect(), (Rect{-540, -960, 1080, 1920}));
    // The result is dropped: the call is made for its effect on the transform, which is read next.
    root.GetWorldCorners();
    EXPECT_EQ(root.transform().localPosition(), (Vector3{270, 480, 0}));
    EXPECT_EQ(root.transform().localScale(), (Vector3{0.5f, 0.5f, 1}));
    Canvas& canvas = *root.gameObject().GetComponent<Canvas>();
    // World units of an overlay canvas are screen pixels, so the point comes back unchanged.
    EXPECT_EQ(canvas.WorldToScreenPoint({12, 34, 0}), (Vector2{12, 34}));
}

TEST_F(CanvasTest, ACameraCanvasCoversItsCameraAndDrawsInItsPass) {
    Camera& camera = GameObject::Create("Main Camera").AddComponent<Camera>();
    // Away from the origin, so that a canvas that ignored its camera's position would fail the
    // checks.
    camera.transform().SetLocalPosition({10, 20, -10});
    RectTransform& root = MakeCanvas("HUD");
    Canvas& canvas = *root.gameObject().GetComponent<Canvas>();
    canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);
    Image& marker = MakeRect("marker", root, {100, 0}, {200, 100}).gameObject().AddComponent<Image>();

    // 1920 pixels show 10 world units: the canvas's plane carries its pixels (here 540..740 by
    // 910..1010) into the world around the camera.
    std::array<Vector3, 4> corners = marker.rectTransform().GetWorldCorners();
    // The marker's centre is 100 right of the canvas's centre and half its width is 100, so its
    // left edge falls on the camera's x. Its right edge lies 200 pixels further, which is 200 * 10
    // / 1920 or about 1.04 units.
    EXPECT_NEAR(corners[0].x, 10, 1e-4f);
    EXPECT_NEAR(corners[2].x, 10 + 200 * 10 / 1920.0f, 1e-4f);
    EXPECT_NEAR(corners[2].y, 20 + 50 * 10 / 1920.0f, 1e-4f);
    EXPECT_NEAR(corners[0].z, -10 + canvas.planeDistance(), 1e-4f);

    EXPECT_TRUE(DrawFrame().items().empty());  // not in the overlay pass
    // The camera's pass is set up by hand: a fresh list, a pass over the full viewport, and a
    // context carrying the camera and its matrix.
    list_.Reset(1080, 1920);
    list_.BeginPass({.viewport = {0, 0, 1080, 1920}});
    DrawContext pass(list_, &camera, camera.worldToScreen(), {0, 0, 1080, 1920});
    DrawSources::DrawAll(pass);
    ASSERT_EQ(Quads().size(), 1u);
    // The tolerance allows for rounding on the way from pixels to world and back.
    testing::ExpectNear(Quads()[0].min(), {540, 910}, 0.05f);
    EXPECT_EQ(EventSystem(runtime_).Raycast({700, 950}), &marker.gameObject());

    camera.SetEnabled(false);  // without its camera the canvas is an overlay
    EXPECT_EQ(DrawFrame().items().size(), 1u);
}

// The sample screen: field colour, a top bar with the gold count, a window with a title, a buy
// button with a coin in its label, a music toggle and an experience bar uncovered by a mask.
class SampleScreenTest : public UiTest {
protected:
    SampleScreenTest() {
        // Sprites are looked up through a static function, so ones that are already loaded are
        // used again.
        if (!Sprite::Find("panel")) SpriteAtlas::LoadGameSprites();
        root_.gameObject().GetComponent<Canvas>()->SetSortingOrder(0);

        Image& field = Stretch("Field", root_).gameObject().AddComponent<Image>();
        field.SetColor(Color::FromHex(0x23283AFF));

        RectTransform& top = CreateUiObject("TopBar", &root_);
        // Anchored to both upper corners with the pivot on top, the bar takes the parent's width
        // (size delta 0) and hangs 150 down from the edge.
        top.SetAnchors({0, 1}, {1, 1});
        top.SetPivot({0.5f, 1});
        top.SetSizeDelta({0, 150});
        Image& topImage = top.gameObject().AddComponent<Image>();
        topImage.SetColor(Color::FromHex(0x0E1018C0));
        Text& gold = Stretch("Gold", top, 40).gameObject().AddComponent<Text>();
        Label(gold, "1250 <sprite name=coin>", 64, TextAnchor::MiddleRight, Color::FromHex(0xFFD34DFF));

        RectTransform& window = MakeRect("Window", root_, {0, -40}, {880, 1080});
        Image& panel = window.gameObject().AddComponent<Image>();
        panel.SetSprite(Sprite::Find("panel"));
        panel.SetType(ImageType::Sliced);

        RectTransform& title = Stretch("Title", window, 0);
        // Replaces the full stretch by a strip along the top: 80 narrower than the window, so 800
        // wide, and starting 60 below its edge.
        title.SetAnchors({0, 1}, {1, 1});
        title.SetPivot({0.5f, 1});
        title.SetAnchoredPosition({0, -60});
        title.SetSizeDelta({-80, 120});
        Label(title.gameObject().AddComponent<Text>(), "Settings", 84, TextAnchor::MiddleCenter, Color::white());

        button_ = &MakeRect("BuyButton", window, {0, 170}, {620, 170});
        Image& face = button_->gameObject().AddComponent<Image>();
        face.SetSprite(Sprite::Find("button"));
        face.SetType(ImageType::Sliced);
        button_->gameObject().AddComponent<Button>();
        Text& price = Stretch("Label", *button_, 0).gameObject().AddComponent<Text>();
        Label(price, "Buy 200 <sprite name=coin>", 60, TextAnchor::MiddleCenter, Color::white());
        price.SetOutline(4, Color::FromHex(0x6B3A08FF));
        // The label covers the whole button; with its raycasts off, the face behind it takes the
        // pointer.
        price.SetRaycastTarget(false);

        RectTransform& row = MakeRect("MusicRow", window, {0, -60}, {620, 130});
        Text& music = Stretch("Label", row, 0).gameObject().AddComponent<Text>();
        Label(music, "Music", 60, TextAnchor::MiddleLeft, Color::white());
        RectTransform& box = MakeRect("MusicToggle", row, {-65, 0}, {130, 130});
        // Moves the anchor to the row's right edge. The offset of -65 is half the box's width, so
        // the two right edges meet.
        box.SetAnchors({1, 0.5f}, {1, 0.5f});
        Image& boxImage = box.gameObject().AddComponent<Image>();
        boxImage.SetSprite(Sprite::Find("panel"));
        boxImage.SetType(ImageType::Sliced);
        Image& check = MakeRect("Check", box, {}, {64, 64}).gameObject().AddComponent<Image>();
        check.SetSprite(Sprite::Find("white_circle"));
        check.SetColor(Color::FromHex(0xFFC83DFF));
        toggle_ = &box.gameObject().AddComponent<Toggle>();
        // The toggle shows and hides this image with its state.
        toggle_->SetGraphic(&check);

        RectTransform& bar = MakeRect("XpBar", window, {0, -300}, {700, 72});
        Image& frame = bar.gameObject().AddComponent<Image>();
        frame.SetSprite(Sprite::Find("panel"));
        frame.SetType(ImageType::Sliced);
        mask_ = &Stretch("Mask", bar, 12);
        // The mask is inset by 12 on each side and so 700 - 24 = 676 wide. Padding of 676 * 0.35 =
        // 236.6 on the right leaves 439.4 visible.
        mask_->gameObject().AddComponent<RectMask2D>().SetPadding({.right = (700 - 24) * (1 - kProgress)});
        // The fill spans the whole mask at any progress; only the padding cuts it off.
        Image& fill = Stretch("Fill", *mask_, 0).gameObject().AddComponent<Image>();
        fill.SetSprite(Sprite::Find("white_square"));
        fill.SetColor(Color::FromHex(0x4FD67AFF));
        Text& level = Stretch("Level", bar, 0).gameObject().AddComponent<Text>();
        Label(level, "Lv 7", 48, TextAnchor::MiddleCenter, Color::white());
        level.SetOutline(3, Color::FromHex(0x10131CFF));
    }

    // A size delta is added to the parent's size when the anchors are stretched, so -2 * inset
    // leaves a margin of inset on each side.
    static RectTransform& Stretch(const char* name, RectTransform& parent, float inset = 0) {
        RectTransform& r = CreateUiObject(name, &parent);
        r.SetAnchors({0, 0}, {1, 1});
        r.SetSizeDelta({-2 * inset, -2 * inset});
        return r;
    }
    static void Label(Text& text, const char* content, float size, TextAnchor alignment, Color color) {
        text.SetText(content);
        text.SetFontSize(size);
        text.SetAlignment(alignment);
        text.SetColor(color);
        text.SetWrapping(false);
    }

    // Used both for the mask's padding and for choosing the pixels to test, so the two must stay
    // tied to this value.
    static constexpr float kProgress = 0.65f;
    RectTransform& root_ = MakeCanvas("SampleScreen");
    RectTransform* button_ = nullptr;
    RectTransform* mask_ = nullptr;
    Toggle* toggle_ = nullptr;
};

TEST_F(SampleScreenTest, RendersAtAPortraitPhoneSizeAndALandscapeWindow) {
    struct Size {
        int width, height;
    };
    // A screen wider than 1:2 matches the reference height, as the game's scaler helper does.
    for (Size size : {Size{540, 960}, Size{1024, 768}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        // The ratios are 0.5625 and 1.33, so both sizes match the height, with scales of 960 /
        // 1920 = 0.5 and 768 / 1920 = 0.4.
        float match = float(size.width) / float(size.height) > 0.5f ? 1 : 0;
        root_.gameObject().GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(match);
        // The click at the end of the previous round turned the toggle off, and the fixture is
        // shared by both rounds.
        toggle_->SetIsOnWithoutNotify(true);
        RenderSystem render(runtime_, {.headless = true, .width = size.width, .height = size.height});
        // Stepping the runtime is what renders the frame that is saved and read below.
        runtime_.Step(1.0 / 60);
        std::string name = "ui_sample_" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";
        ASSERT_TRUE(render.SaveScreenshotPng((std::filesystem::path(::testing::TempDir()) / name).string()));
        // Qualified because a plain Image in this namespace is the UI component, not a picture.
        const engine::Image& frame = render.lastFrame();

        // The bar shows its fill up to the progress and the dark frame beyond it.
        std::array<Vector3, 4> m = mask_->GetWorldCorners();
        float midY = (m[0].y + m[2].y) / 2, width = m[2].x - m[0].x;
        // The mask's corners ignore its padding, so width is that of the full bar. The samples lie
        // at 0.325 of it, halfway along the fill, and at 0.825, halfway between the progress and
        // the end.
        Color32 filled = frame.GetPixel(int(m[0].x + width * kProgress * 0.5f), int(midY));
        Color32 beyond = frame.GetPixel(int(m[0].x + width * (kProgress + 1) * 0.5f), int(midY + 0.25f * (m[2].y - m[0].y)));
        EXPECT_GT(filled.g, 150);
        // Green must clearly lead red, which a white or grey pixel would not satisfy.
        EXPECT_GT(filled.g, filled.r + 40);
        EXPECT_LT(beyond.g, 90);

        // The coin of the button's label lies inside the button, after the words.
        Rect coinUv = Sprite::Find("coin").uv();
        std::array<Vector3, 4> b = button_->GetWorldCorners();
        int coins = 0;
        for (const DrawItem& item : render.drawList().items()) {
            const DrawVertex* v = &render.drawList().vertices()[item.firstVertex];
            // The coin is recognised by its texture position: a single quad whose last vertex has
            // the corner of the coin's uv rect. The count is tested first, so v[3] is read only
            // for items with four vertices.
            if (item.vertexCount != 4 || v[3].uv != Vector2{coinUv.x, coinUv.y}) continue;
            if (v[0].position.y > b[2].y) continue;  // the top bar's coin
            ++coins;
            // Vertex 0 is the quad's lower left corner and vertex 2 its upper right. Starting in
            // the right half puts the coin after the words.
            EXPECT_GT(v[0].position.x, (b[0].x + b[2].x) / 2);
            EXPECT_LT(v[2].position.x, b[2].x);
            EXPECT_GT(v[0].position.y, b[0].y);
            EXPECT_LT(v[2].position.y, b[2].y);
        }
        // Without this count the loop would also pass if no coin had been drawn.
        EXPECT_EQ(coins, 1);

        // The toggle's check shows while on; a click turns it off in the next frame.
        Vector2 check = *toggle_->rectTransform().ScreenCenter();
        // The check's colour has full red, so a bright red channel means that it is showing.
        EXPECT_GT(frame.GetPixel(int(check.x), int(check.y)).r, 200);
        EventSystem events(runtime_);
        EXPECT_TRUE(events.Click(toggle_->gameObject()));
        runtime_.Step(1.0 / 60);
        // Takes lastFrame() again after the step and looks at the same pixel, where the darker box
        // now shows.
        EXPECT_LT(render.lastFrame().GetPixel(int(check.x), int(check.y)).r, 120);
    }
}

}  // namespace
}  // namespace engine::ui
