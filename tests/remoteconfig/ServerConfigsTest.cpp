/*
 * Checks how configuration variables choose between their default, a value cached in the secure
 * store and a value delivered by a provider. GetVar registers a variable on first use and takes a
 * cached value only if it is marked ready and comes from a provider the variable accepts.
 * UpdateProvider and Reset then write to that cache, which outlives the registered variables. The
 * registry is static, so the fixture clears it before and after each test. The last tests drive
 * the Firebase provider directly, through its flags and its fetch result, without any network.
 */
#include "remoteconfig/ServerConfigs.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "../persistence/StoreFixture.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "util/Tools.h"

namespace {

using PT = ServerConfigs::ProviderType;

class RemoteConfig : public StoreFixture {
  protected:
    // Variables registered by an earlier test would keep their old values, so the registry is
    // emptied before the store is opened.
    void SetUp() override {
        ServerConfigs::Reset();
        StoreFixture::SetUp();
        Tools::Bind(&clock, nullptr);
    }
    void TearDown() override {
        ServerConfigs::Reset();
        Tools::Reset();
        StoreFixture::TearDown();
    }
    // What a provider left in the store in an earlier run.
    void Cached(const std::string& key, int32_t value, bool ready) {
        // A cached value takes two keys, the value itself and a flag that tells whether it may be
        // used. A value with the flag at 0 is ignored.
        secure().SetInt("cache_firebase_" + key, value);
        secure().SetInt("cacheR_firebase_" + key, ready ? 1 : 0);
    }
    ServerProvider_Firebase& firebase() {
        // Firebase is expected in slot 0. An empty list or another provider there throws, which
        // fails the test at once.
        return dynamic_cast<ServerProvider_Firebase&>(*ServerConfigs::providers().at(0));
    }

    eng::ManualClock clock{1'800'000'000};
};

TEST_F(RemoteConfig, AFreshInstallReadsDefaultsAndWritesNothing) {
    ServerConfigs::Initialize();
    ServerConfigs::TryConnect();
    EXPECT_EQ(ServerConfigs::GetVar("chefMax_1", 300, PT::Any)->content(), 300);
    EXPECT_FLOAT_EQ(ServerConfigs::GetVar("speed", 1.5f, PT::Any)->content(), 1.5f);
    EXPECT_TRUE(ServerConfigs::GetVar("flag", true, PT::Firebase)->content());
    EXPECT_EQ(ServerConfigs::GetVar("brivoStore", "https://example.org/store", PT::Any)->content(),
              "https://example.org/store");

    EXPECT_FALSE(firebase().initialized) << "the provider needs dependencies this edition lacks";
    // The provider's own interval setting is not registered either, since the provider never got
    // as far as initializing.
    EXPECT_FALSE(ServerConfigs::serverVars().contains("configMinutesFirebase"));
    // Reading a default must not store it. A stored default would look like a delivered value and
    // hide a default changed later.
    for (const char* key : {"chefMax_1", "speed", "flag", "brivoStore"})
        for (const char* kind : {"cache_firebase_", "cacheR_firebase_"})
            EXPECT_FALSE(secure().HasKey(std::string(kind) + key)) << kind << key;
}

// One row of the cache table: what the store holds, which providers the variable accepts and the
// value that must come out.
struct CacheCase {
    const char* name;
    bool stored, ready;
    PT accepts;
    int32_t expected;
};

class RemoteCache : public RemoteConfig, public ::testing::WithParamInterface<CacheCase> {};

TEST_P(RemoteCache, AReadyCacheOfAnAcceptedProviderWinsOverTheDefault) {
    const CacheCase& c = GetParam();
    // The store is filled before the variable is first asked for, because GetVar reads the cache
    // when it creates the variable.
    if (c.stored) Cached("chefMax_3", 450, c.ready);
    EXPECT_EQ(ServerConfigs::GetVar("chefMax_3", 900, c.accepts)->content(), c.expected);
}

// A ready value is still passed over when the variable does not accept Firebase, as in the row
// with PT::None. The lambda names each test after its row, so the names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RemoteCache,
                         ::testing::Values(CacheCase{"ReadyAny", true, true, PT::Any, 450},
                                           CacheCase{"ReadyFirebaseOnly", true, true, PT::Firebase, 450},
                                           CacheCase{"CachedButNotReady", true, false, PT::Any, 900},
                                           CacheCase{"ReadyForAnotherProvider", true, true, PT::None, 900},
                                           CacheCase{"NothingStored", false, false, PT::Any, 900}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteConfig, GetVarKeepsTheFirstVariableAndRefusesAnotherKind) {
    ServerInt* first = ServerConfigs::GetVar("chefMax_1", 300, PT::Any);
    // The second call returns the same object and ignores the new default of 5, so callers may
    // keep the pointer.
    EXPECT_EQ(ServerConfigs::GetVar("chefMax_1", 5, PT::Any), first);
    EXPECT_EQ(first->content(), 300);
    // A name belongs to one type. Asking for it as a string or a bool gives null, which a caller
    // has to expect.
    EXPECT_EQ(ServerConfigs::GetVar("chefMax_1", "300", PT::Any), nullptr);
    EXPECT_EQ(ServerConfigs::GetVar("chefMax_1", true, PT::Any), nullptr);

    // Direct registration is stricter than GetVar and throws on a name already taken. The first
    // variable must come through that unharmed.
    EXPECT_THROW(ServerConfigs::RegisterVar(std::make_unique<ServerInt>("chefMax_1", 1, PT::Any)),
                 std::logic_error);
    EXPECT_EQ(ServerConfigs::GetVar("chefMax_1", 0, PT::Any), first);
    EXPECT_EQ(first->content(), 300);
}

TEST_F(RemoteConfig, DeliveredValuesAreCachedAcrossRunsUntilReset) {
    ServerConfigs::GetVar("chefMax_2", 600, PT::Any)->UpdateProvider(120, PT::Firebase);
    ServerConfigs::GetVar("brivoStore", "a", PT::Any)->UpdateProvider("b", PT::Firebase);
    EXPECT_EQ(secure().GetInt("cacheR_firebase_chefMax_2", 0), 1);

    // With the registry emptied and the store reopened, 120 and "b" can only come from the cache.
    ServerConfigs::Reset();
    Restart();
    ServerInt* chef = ServerConfigs::GetVar("chefMax_2", 600, PT::Any);
    EXPECT_EQ(chef->content(), 120);
    EXPECT_EQ(ServerConfigs::GetVar("brivoStore", "a", PT::Any)->content(), "b");

    // Reset writes the default over the cached value as well as clearing the flag, so the store
    // holds 600 with 0 and the old 120 is gone.
    chef->Reset(PT::Firebase);
    EXPECT_EQ(chef->content(), 600);
    EXPECT_EQ(secure().GetInt("cache_firebase_chefMax_2", -1), 600);
    EXPECT_EQ(secure().GetInt("cacheR_firebase_chefMax_2", -1), 0);
}

TEST_F(RemoteConfig, AProviderThatAnswersAtOnceRefreshesOrForgetsNewVariables) {
    Cached("chefMax_5", 450, true);
    // Puts the provider in the state of having answered once, so a callback registered now is
    // called immediately instead of at the next answer.
    firebase().getFirst = true;
    std::vector<PT> called;
    ServerConfigs::RegisterCallback([&](PT p) { called.push_back(p); });
    EXPECT_EQ(called, std::vector<PT>{PT::Firebase});

    // It has no value for the key, so the old cache is forgotten.
    EXPECT_EQ(ServerConfigs::GetVar("chefMax_5", 300, PT::Any)->content(), 300);
    EXPECT_EQ(secure().GetInt("cacheR_firebase_chefMax_5", -1), 0);
    // A variable for another provider leaves the cache alone.
    Cached("other", 7, true);
    // This variable does not accept Firebase, so it reads its default of 1, and the ready flag of
    // the cached 7 stays set.
    EXPECT_EQ(ServerConfigs::GetVar("other", 1, PT::None)->content(), 1);
    EXPECT_EQ(secure().GetInt("cacheR_firebase_other", -1), 1);

    // The callback stays registered after its immediate first call and is told of later answers
    // too.
    ServerConfigs::OnProcessed(PT::Firebase);
    EXPECT_EQ(called.size(), 2u);
}

TEST_F(RemoteConfig, AFailedFetchIsRetriedAfterHalfTheInterval) {
    struct Case {
        ServerProvider_Firebase::FetchStatus status;
        const char* line;
        double sinceLastFetch;
    };
    // The manual clock stands still, so the difference to lastTime is exact. A failed fetch
    // records its time as 1800 seconds ago, which leaves half of an hour's interval to wait, while
    // a completed one records the present.
    const double now = clock.UtcSeconds();
    for (Case c :
         {Case{ServerProvider_Firebase::FetchStatus::Canceled, "Fetch canceled.", 1800},
          Case{ServerProvider_Firebase::FetchStatus::Faulted, "Fetch encountered an error.", 1800},
          Case{ServerProvider_Firebase::FetchStatus::Completed, "Fetch completed successfully!", 0}}) {
        // Emptying the log first makes sure that the last line was written by this call.
        eng::Log::Reset();
        firebase().FetchComplete(c.status);
        EXPECT_DOUBLE_EQ(now - firebase().lastTime, c.sinceLastFetch) << c.line;
        ASSERT_FALSE(eng::Log::Recent().empty());
        EXPECT_EQ(eng::Log::Recent().back(), c.line);
    }
}

}  // namespace
