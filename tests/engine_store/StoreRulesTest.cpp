// The rules every store follows, run on both the memory and the SQLite store.
#include "StoreFixture.h"

#include "engine/store/MemorySettingsStore.h"
#include "engine/store/SqliteSettingsStore.h"

#include <cmath>
#include <memory>

using namespace engine;

// Being a template over the store type, the tests must reach fixture members through this->, since
// the base class depends on the type parameter.
template <class S> class StoreRules : public StoreFixture {
protected:
    std::unique_ptr<SettingsStore> Make() {
        // Only the SQLite store takes a folder; if constexpr keeps the other branch from being
        // compiled for a type it does not fit.
        if constexpr (std::is_same_v<S, SqliteSettingsStore>) return std::make_unique<S>(dir);
        else return std::make_unique<S>();
    }
};
using StoreKinds = ::testing::Types<MemorySettingsStore, SqliteSettingsStore>;
TYPED_TEST_SUITE(StoreRules, StoreKinds);

TYPED_TEST(StoreRules, KeyHoldsOneKindAndOtherKindsReadAsDefault) {
    auto s = this->Make();
    s->SetInt("i", 7);
    s->SetFloat("f", 2.5f);
    s->SetString("s", "text");
    struct Case {
        const char* key;
        int i;
        float f;
        std::string str;
    };
    // Each row lists what all three getters must return for one key. For "i", which holds 7, the
    // int read gives 7 while the float and string reads give their defaults, -1 and "def".
    for (const Case& c : {Case{"i", 7, -1.f, "def"}, Case{"f", -1, 2.5f, "def"}, Case{"s", -1, -1.f, "text"},
                          Case{"missing", -1, -1.f, "def"}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(s->GetInt(c.key, -1), c.i);
        EXPECT_EQ(s->GetFloat(c.key, -1.f), c.f);
        EXPECT_EQ(s->GetString(c.key, "def"), c.str);
        EXPECT_EQ(s->HasKey(c.key), std::string(c.key) != "missing");
    }
    // Writing another kind replaces the kind.
    s->SetString("i", "now text");
    EXPECT_EQ(s->GetInt("i", -1), -1);
    EXPECT_EQ(s->GetString("i"), "now text");
    // NaN is refused and the old value stays.
    s->SetFloat("f", std::nanf(""));
    EXPECT_EQ(s->GetFloat("f"), 2.5f);
    EXPECT_TRUE(this->ErrorMentions({"NaN", "\"f\""})) << this->AllErrors();
}

TYPED_TEST(StoreRules, DeleteKeyAndDeleteAll) {
    auto s = this->Make();
    s->SetInt("a", 1);
    s->SetInt("b", 2);
    s->DeleteKey("a");
    // Deleting a key that does not exist does nothing and leaves the others alone.
    s->DeleteKey("never-there");
    EXPECT_FALSE(s->HasKey("a"));
    EXPECT_EQ(s->GetInt("a", 9), 9);
    EXPECT_EQ(s->GetInt("b"), 2);
    s->DeleteAll();
    EXPECT_FALSE(s->HasKey("b"));
    s->SetInt("c", 3); // the store stays usable after a wipe
    s->Flush();
    EXPECT_EQ(s->GetInt("c"), 3);
}

TEST(SettingsStoreCurrent, BuiltInMemoryStoreUntilOneIsInstalled) {
    SettingsStore::Current().SetInt("current-test", 1);
    MemorySettingsStore mine;
    SettingsStore::SetCurrent(&mine);
    EXPECT_FALSE(SettingsStore::Current().HasKey("current-test"));
    SettingsStore::Current().SetInt("current-test", 2);
    EXPECT_EQ(mine.GetInt("current-test"), 2);
    // Null brings back the built-in store with its data as it was. This must happen before mine
    // goes out of scope, or Current would refer to a destroyed store.
    SettingsStore::SetCurrent(nullptr);
    EXPECT_EQ(SettingsStore::Current().GetInt("current-test"), 1);
    // The built-in store outlives this test, so the key is removed to keep it from reaching
    // others.
    SettingsStore::Current().DeleteKey("current-test");
}
