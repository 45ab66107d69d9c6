// The UI's share of a frame on a 1080x1920 screen: walking the canvases, resolving the layout and
// filling the draw list (the backend's rasterising is the render benchmark's business).
//   Hud/N             N rows of a button with a label and an icon, and a masked bar: labels unchanged
//   HudChangingText/N the same with every label's text changing each frame: drawn from the glyph atlas
//   HudChangingWholeLabels/N  the same with the labels kept to one texture each, rasterised every frame
//   DamageNumbers/N   N live floating numbers moving every frame, among 500 pooled ones
//   Raycast/N         one tap against the Hud of N rows
// Every case also reports the heap allocations per frame.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/easing/allocation_counter.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/draw_list.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

using namespace engine;
using namespace engine::ui;

struct Hud {
    RectTransform* root;
    std::vector<Text*> labels;
};

RectTransform& Rect(const char* name, RectTransform& parent, Vector2 at, Vector2 size) {
    RectTransform& r = CreateUiObject(name, &parent);
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(at);
    return r;
}

RectTransform& MakeCanvas() {
    Screen::SetSize(1080, 1920);
    Application::SetAssetsPath(HALCYON_ASSETS_DIR);
    RectTransform& root = CreateUiObject("Canvas");
    root.gameObject().AddComponent<Canvas>();
    root.gameObject().AddComponent<CanvasScaler>();
    return root;
}

Hud BuildHud(int rows) {
    Hud hud{&MakeCanvas(), {}};
    for (int i = 0; i < rows; ++i) {
        RectTransform& row = Rect("row", *hud.root, {0, 900 - float(i % 20) * 90}, {900, 80});
        row.gameObject().AddComponent<Image>();
        row.gameObject().AddComponent<Button>();
        RectTransform& icon = Rect("icon", row, {-400, 0}, {64, 64});
        icon.gameObject().AddComponent<Image>();
        Text& label = Rect("label", row, {40, 0}, {700, 80}).gameObject().AddComponent<Text>();
        label.SetText("Upgrade " + std::to_string(i));
        label.SetFontSize(40);
        hud.labels.push_back(&label);
    }
    RectTransform& bar = Rect("bar", *hud.root, {0, -900}, {700, 60});
    bar.gameObject().AddComponent<Image>();
    bar.gameObject().AddComponent<RectMask2D>().SetPadding({.right = 300});
    RectTransform& fill = CreateUiObject("fill", &bar);
    fill.SetAnchors({0, 0}, {1, 1});
    fill.SetSizeDelta({0, 0});
    fill.gameObject().AddComponent<Image>();
    return hud;
}

void DrawUi(DrawList& list) {
    list.Reset(1080, 1920);
    list.BeginPass({.viewport = {0, 0, 1080, 1920}});
    DrawContext context(list, nullptr, Affine2D{}, {0, 0, 1080, 1920});
    DrawSources::DrawAll(context);
    list.Sort();
}

template <class Body>
void MeasureFrames(benchmark::State& state, DrawList& list, Body perFrame) {
    // First frames: rasterise, grow the draw list, let changing labels settle on glyphs.
    int64_t frames = 0;
    for (; frames < 3; ++frames) {
        perFrame(frames);
        DrawUi(list);
    }
    long long before = bench::AllocationCount();
    int64_t measured = 0;
    for (auto _ : state) {
        perFrame(frames);
        DrawUi(list);
        ++frames, ++measured;
    }
    state.counters["allocs/frame"] = double(bench::AllocationCount() - before) / double(std::max<int64_t>(measured, 1));
    state.counters["quads"] = double(list.quadCount());
}

void Hud_(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Runtime runtime;
    BuildHud(int(state.range(0)));
    DrawList list;
    MeasureFrames(state, list, [](int64_t) {});
}
BENCHMARK(Hud_)->Name("Hud")->Arg(20)->Arg(100);

void ChangeTextEveryFrame(benchmark::State& state, TextRendering rendering) {
    Log::SetConsoleEnabled(false);
    Runtime runtime;
    Hud hud = BuildHud(int(state.range(0)));
    for (Text* label : hud.labels) label->SetRendering(rendering);
    DrawList list;
    std::vector<std::string> texts = {"Upgrade 1", "Upgrade 2"};
    MeasureFrames(state, list, [&](int64_t frame) {
        for (Text* label : hud.labels) label->SetText(texts[size_t(frame % 2)]);
    });
}
void HudChangingText(benchmark::State& state) { ChangeTextEveryFrame(state, TextRendering::Auto); }
BENCHMARK(HudChangingText)->Arg(20)->Arg(100);
void HudChangingWholeLabels(benchmark::State& state) { ChangeTextEveryFrame(state, TextRendering::WholeLabel); }
BENCHMARK(HudChangingWholeLabels)->Arg(20)->Arg(100);

void DamageNumbers(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Runtime runtime;
    RectTransform& root = MakeCanvas();
    std::vector<RectTransform*> live;
    for (int i = 0; i < 500; ++i) {
        RectTransform& number = Rect("number", root, {}, {200, 60});
        Text& text = number.gameObject().AddComponent<Text>();
        text.SetText(std::to_string(10 + i % 90));
        text.SetFontSize(36);
        text.SetAlignment(TextAnchor::MiddleCenter);
        text.SetOutline(3);
        text.SetWrapping(false);
        if (i < state.range(0)) live.push_back(&number);
        else number.gameObject().SetActive(false);
    }
    DrawList list;
    MeasureFrames(state, list, [&](int64_t frame) {
        float t = float(frame % 60) / 60;
        for (size_t i = 0; i < live.size(); ++i) {
            Vector2 anchor{float(i % 10) / 10 + 0.05f, float(i / 10 % 10) / 10 + 0.05f};
            live[i]->SetAnchors(anchor, anchor);
            live[i]->SetAnchoredPosition({0, 80 * t});
        }
    });
}
BENCHMARK(DamageNumbers)->Arg(50)->Arg(200);

void Raycast(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Runtime runtime;
    BuildHud(int(state.range(0)));
    EventSystem events(runtime);
    long long before = bench::AllocationCount();
    int64_t taps = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(events.Raycast({540, 960 + float(taps % 7) * 40}));
        ++taps;
    }
    state.counters["allocs/tap"] = double(bench::AllocationCount() - before) / double(std::max<int64_t>(taps, 1));
}
BENCHMARK(Raycast)->Arg(20)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
