/*
 * Serves the advertising interface with promotions for the game's own stages and heroes. Loads,
 * consent steps, initialization and failed shows post their outcome to a queue of delayed answers
 * instead of calling back at once. AnswerLoad decides from the settings whether a load succeeds,
 * and NextPromotion picks what the ad will show. Banners and full-screen ads keep a plain
 * reference to the HouseAds that made them, for its settings and its queue, so it has to outlive
 * them. The consent form needs a successful UpdateConsentInfo first, and its answer is kept in the
 * device preferences.
 */
#include "game/services/ads/house_ads.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "game/content/catalogues.h"
#include "game/services/platform_slot.h"

namespace MobileAds {
namespace {

// Built on the first call, so Current and Install find the same slot however early they run.
PlatformSlot<AdsSdk>& Slot() {
    static PlatformSlot<AdsSdk> slot;
    return slot;
}

const char* FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::AppOpen: return "app open";
    }
    return "ad";
}

// What the player does not have at the start: every stage past the first and every character
// past the free one, taking turns.
std::vector<Promotion> Promotions() {
    static constexpr const char* kTaglines[] = {"Hold out until dawn against endless waves.",
                                                "New enemies, new bosses. How long can you last?",
                                                "One hero, a thousand foes. Play it today!"};
    std::vector<Promotion> stages, heroes, list;
    if (Halcyon::Catalogues::IsLoaded()) {
        const Halcyon::Catalogues& data = Halcyon::Catalogues::Get();
        // Taglines go by the stage's index, so the list opens with the second one: stage 1 gets 1
        // % 3 = 1, and stage 3 comes back to the first.
        for (size_t i = 1; i < data.stages.stages.size(); ++i) {
            const Halcyon::StageData& stage = data.stages.stages[i];
            stages.push_back({"NEW STAGE", stage.DisplayName(), kTaglines[i % std::size(kTaglines)],
                              stage.StagePreview()});
        }
        for (size_t i = 1; i < data.characters.characters.size(); ++i) {
            const Halcyon::CharacterData& hero = data.characters.characters[i];
            heroes.push_back({"NEW HERO", hero.Name(),
                              "Join the fight as " + hero.Name() + " for " + std::to_string(hero.Cost()) + " gold.",
                              hero.Icon()});
        }
    }
    // Alternates until the shorter list runs out, then takes the rest of the longer one: two
    // stages and three heroes give stage, hero, stage, hero, hero.
    for (size_t i = 0; i < std::max(stages.size(), heroes.size()); ++i) {
        if (i < stages.size()) list.push_back(stages[i]);
        if (i < heroes.size()) list.push_back(heroes[i]);
    }
    // The list must never be empty, because NextPromotion divides by its size. This entry stands
    // in when the catalogues are not loaded or hold nothing beyond their first entries.
    if (list.empty())
        list.push_back({"NEW HERO", "The Wanderer", "Weapons that fire on their own. Can you outlast the night?", "hero"});
    return list;
}

// Has to be owned by a shared_ptr, since LoadAd calls shared_from_this. A successful load puts the
// strip on screen by itself.
class HouseBanner final : public BannerView, public std::enable_shared_from_this<HouseBanner> {
public:
    HouseBanner(HouseAds& owner, std::string unitId) : owner_(owner), unitId_(std::move(unitId)) {}
    ~HouseBanner() override { RemoveStrip(); }

    void LoadAd(const AdRequest&) override {
        // Held weakly, so a waiting answer does not keep a dropped banner alive; together with
        // `destroyed_` it makes late answers disappear silently.
        std::weak_ptr<HouseBanner> weak = shared_from_this();
        // The outcome is settled at the request and only its report is delayed. A promotion is
        // used up even when the load fails.
        std::optional<AdError> error = owner_.AnswerLoad(AdFormat::Banner, unitId_);
        Promotion promotion = owner_.NextPromotion();
        owner_.Post(owner_.settings().loadDelay, [weak, error, promotion] {
            auto self = weak.lock();
            if (!self || self->destroyed_) return;
            if (error) return self->OnBannerAdLoadFailed.Invoke(*error);
            // Reached only on success: a failed reload leaves the earlier strip and its response
            // info in place.
            self->RemoveStrip();
            self->strip_ = BuildHouseBanner(promotion);
            self->response_ = "HouseAds banner: " + promotion.title;
            self->OnBannerAdLoaded.Invoke();
        });
    }
    void Show() override {
        // Does nothing before the first successful load, as there is no strip yet.
        if (strip_) strip_->SetActive(true);
    }
    void Destroy() override {
        destroyed_ = true;
        RemoveStrip();
    }
    bool IsDestroyed() const override { return destroyed_; }
    std::optional<std::string> GetResponseInfo() const override { return response_; }

private:
    void RemoveStrip() {
        if (strip_) engine::Object::Destroy(strip_.get());
        // Cleared so that Destroy followed by the destructor does not destroy the same strip
        // twice.
        strip_ = {};
    }

    HouseAds& owner_;
    std::string unitId_;
    engine::Ref<engine::GameObject> strip_;
    std::optional<std::string> response_;
    bool destroyed_ = false;
};

// Good for one showing: `shown_` and `destroyed_` are never reset, so CanShowAd stays false once
// either is set. Show and Fail need the ad to be owned by a shared_ptr.
class HouseAd final : public FullScreenAd, public std::enable_shared_from_this<HouseAd> {
public:
    HouseAd(HouseAds& owner, AdFormat format, Promotion promotion)
        : owner_(owner), format_(format), promotion_(std::move(promotion)) {}

    AdFormat format() const override { return format_; }
    bool CanShowAd() const override { return !shown_ && !destroyed_; }
    void Show(std::function<void(const Reward&)> onUserEarnedReward) override {
        if (!CanShowAd()) return Fail("the ad has already been shown or was destroyed");
        // Set before the simulated failure, so an ad that failed to show is used up as well and a
        // new one must be loaded.
        shown_ = true;
        if (owner_.settings().showFails) return Fail("another full-screen ad is in the way");
        // Works on a copy of the promotion, so the app-open kicker below does not alter the ad's
        // own.
        CardTerms terms{.promotion = promotion_, .closeAfter = owner_.settings().closeAfter};
        if (format_ == AdFormat::AppOpen) terms.promotion.kicker = "WELCOME BACK";
        HouseAdCardBehavior& card = BuildHouseAdCard(terms);
        if (format_ == AdFormat::Rewarded) {
            // Set on the card after it was built, which is early enough because its Update reads
            // the terms each frame. Other formats keep the negative default and earn nothing.
            card.terms.rewardAfter = owner_.settings().rewardAfter;
            card.onRewardEarned = [onUserEarnedReward] {
                if (onUserEarnedReward) onUserEarnedReward(Reward{"house_reward", 1});
            };
        }
        // The card keeps its ad alive until it has told it was closed, as a showing ad is kept.
        card.onClosed = [self = shared_from_this()] { self->OnAdFullScreenContentClosed.Invoke(); };
    }
    // A card on screen stays until it is closed.
    void Destroy() override { destroyed_ = true; }
    std::string GetResponseInfo() const override {
        return std::string("HouseAds ") + FormatName(format_) + ": " + promotion_.title;
    }

private:
    void Fail(const std::string& why) {
        // The failure is reported only if someone still holds the ad when the delay is over;
        // releasing it drops the report.
        std::weak_ptr<HouseAd> weak = shared_from_this();
        owner_.Post(owner_.settings().answerDelay, [weak, why] {
            if (auto self = weak.lock())
                self->OnAdFullScreenContentFailed.Invoke(AdError{4, "Ad not shown: " + why + "."});
        });
    }

    HouseAds& owner_;
    AdFormat format_;
    Promotion promotion_;
    bool shown_ = false;
    bool destroyed_ = false;
};

}  // namespace

// Accepts the exact lower-case words only. Anything else, "Fill" included, gives nullopt, which
// leaves the choice of a default or an error to the caller.
std::optional<AdFill> ParseAdFill(const std::string& text) {
    if (text == "fill") return AdFill::Fill;
    if (text == "nofill") return AdFill::NoFill;
    if (text == "fail") return AdFill::Fail;
    if (text == "off") return AdFill::Off;
    return std::nullopt;
}

AdsSdk& AdsSdk::Current() {
    return Slot().Current([](const std::string&) { return std::make_unique<HouseAds>(); });
}

void AdsSdk::Install(std::unique_ptr<AdsSdk> sdk) { Slot().Install(std::move(sdk)); }

const char* AdsSdk::TestUnitId(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "house-test/banner";
        case AdFormat::Interstitial: return "house-test/interstitial";
        case AdFormat::Rewarded: return "house-test/rewarded";
        case AdFormat::AppOpen: return "house-test/app-open";
    }
    return "house-test/unknown";
}

HouseAds::HouseAds(HouseAdsSettings settings) : settings_(settings) {}

// One counter serves all formats, so a banner and the interstitial after it advertise different
// entries if the list has more than one. It wraps round: with 5 promotions a count of 7 picks
// index 2. The list is built once and kept, whatever the catalogues held at that moment.
Promotion HouseAds::NextPromotion() {
    if (promotions_.empty()) promotions_ = Promotions();  // at the first ad: the catalogues are loaded by then
    return promotions_[nextPromotion_++ % promotions_.size()];
}

// Asks whether the form was answered, not how: a stored "declined" counts too. The form is then
// not shown again and ads may be requested, as the dialog's text promises.
bool HouseAds::ConsentObtained() const { return engine::Preferences::Device().HasKey(kConsentKey); }

void HouseAds::UpdateConsentInfo(const ConsentRequestParameters&, std::function<void(std::optional<FormError>)> done) {
    answers_.Post(settings_.answerDelay, [this, done = std::move(done)] {
        // A failure leaves `consentInfoUpdated_` untouched, so without an earlier success the form
        // will answer with error 5.
        if (settings_.consentInfoFails) return done(FormError{2, "The consent information could not be updated."});
        consentInfoUpdated_ = true;
        done(std::nullopt);
    });
}

// Ends in one of three ways: an error if the consent information was never updated, an immediate
// pass if no consent is needed or an answer is stored, or the dialog. In the last case `dismissed`
// waits for the player, however long that takes.
void HouseAds::LoadAndShowConsentFormIfRequired(std::function<void(std::optional<FormError>)> dismissed) {
    if (!consentInfoUpdated_) {
        answers_.Post(settings_.answerDelay, [dismissed = std::move(dismissed)] {
            dismissed(FormError{5, "The consent information has not been updated yet."});
        });
        return;
    }
    if (!settings_.consentRequired || ConsentObtained()) {
        answers_.Post(settings_.answerDelay, [dismissed = std::move(dismissed)] { dismissed(std::nullopt); });
        return;
    }
    answers_.Post(settings_.answerDelay, [this, dismissed = std::move(dismissed)] {
        consentDialogShown_ = true;
        engine::Log::Info("Consent form shown: no answer is stored in this data directory yet");
        BuildConsentDialog([dismissed](bool consented) {
            engine::Preferences& preferences = engine::Preferences::Device();
            // Stored and saved before `dismissed` runs, so a CanRequestAds call made from that
            // callback already sees the answer. Declining is no error either.
            preferences.SetString(kConsentKey, consented ? "consented" : "declined");
            preferences.Save();
            dismissed(std::nullopt);
        });
    });
}

bool HouseAds::CanRequestAds() const {
    // Comes before the consent check: with ads off, a stored consent changes nothing.
    if (settings_.fill == AdFill::Off) return false;
    return !settings_.consentRequired || ConsentObtained();
}

void HouseAds::Initialize(std::function<void()> done) { answers_.Post(settings_.answerDelay, std::move(done)); }

std::shared_ptr<BannerView> HouseAds::CreateBannerView(const std::string& unitId, AdSize size, AdPosition) {
    // The size is only noted by name; the strip is laid out the same for every size.
    lastBannerSize_ = size.name;
    return std::make_shared<HouseBanner>(*this, unitId);
}

// Counts the attempt and notes its unit id before looking at the settings, so failed loads are
// recorded too. An empty result means the load succeeds.
std::optional<AdError> HouseAds::AnswerLoad(AdFormat format, const std::string& unitId) {
    ++loads_[int(format)];
    unitIds_[int(format)] = unitId;
    switch (settings_.fill) {
        case AdFill::Fill: return std::nullopt;
        case AdFill::NoFill: return AdError{3, "No fill."};
        case AdFill::Fail: return AdError{0, "Internal error: the house-ad request failed (--ads fail)."};
        case AdFill::Off: return AdError{1, "Invalid request: ads are turned off (--ads off)."};
    }
    return std::nullopt;
}

void HouseAds::Load(AdFormat format, const std::string& unitId, const AdRequest&, AdLoadCallback done) {
    std::optional<AdError> error = AnswerLoad(format, unitId);
    // Plays the faulty platform that reports neither an ad nor an error. It applies to app-open
    // ads alone and hides even an error that AnswerLoad returned.
    bool nothing = format == AdFormat::AppOpen && settings_.appOpenAnswersNothing;
    std::shared_ptr<FullScreenAd> ad;
    // Made at the request but handed over only after the delay; the posted answer keeps it alive
    // until then. Unlike a banner, a load that yields no ad uses up no promotion.
    if (!error && !nothing) ad = std::make_shared<HouseAd>(*this, format, NextPromotion());
    answers_.Post(settings_.loadDelay, [done = std::move(done), ad, error, nothing] {
        done(nothing ? nullptr : ad, nothing ? std::nullopt : error);
    });
}

}  // namespace MobileAds
