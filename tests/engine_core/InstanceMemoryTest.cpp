// Instances built from templates: parts destroyed, moved or added one by one keep the others sound.
#include "engine/core/Error.h"
#include "engine/core/Scene.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A component that can tell whether its memory still holds it: a block handed out twice, or freed
// while its object lives, overwrites the seal (and the sanitizers see the freed one being read).
struct Part : Behaviour {
    static inline int alive = 0;
    uintptr_t seal;
    int updates = 0;
    std::string tag;
    explicit Part(std::string t) : seal(Seal()), tag(std::move(t)) { ++alive; }
    ~Part() override { --alive; }
    void Update() override { ++updates; }
    uintptr_t Seal() const { return reinterpret_cast<uintptr_t>(this) ^ 0x5eab5eab5eab5eabull; }
    bool Intact() const { return seal == Seal(); }
};

struct ThrowsWhenMade : Behaviour {
    ThrowsWhenMade() { throw Error("component refused"); }
};

// root (Part) / Body (Part) / Bar: an instance of the nested "Fill" template (Part on its root).
const Template& FillTemplate() {
    static const Template t{"Fill", [](GameObject& root) { root.AddComponent<Part>("fill"); }};
    return t;
}
const Template& WalkerTemplate() {
    static const Template t{"Walker", [](GameObject& root) {
                                root.AddComponent<Part>("root");
                                Scene& s = root.scene();
                                s.CreateObject("Body", &root).AddComponent<Part>("body");
                                s.Instantiate(FillTemplate(), &root).SetName("Bar");
                            }};
    return t;
}

struct Walker {
    Weak<Part> root, body, fill;
};

Walker Make(Scene& scene) {
    GameObject& w = scene.Instantiate(WalkerTemplate());
    return {w.GetComponent<Part>(), w.FindChild("Body")->GetComponent<Part>(),
            w.FindChild("Bar")->GetComponent<Part>()};
}

void ExpectSound(const Weak<Part>& p, int updates, const char* what) {
    ASSERT_TRUE(p) << what;
    EXPECT_TRUE(p->Intact()) << what;
    EXPECT_EQ(p->updates, updates) << what;
}

} // namespace

TEST(InstanceMemory, PartsDestroyedAloneLeaveTheRestOfEveryInstanceSound) {
    Part::alive = 0;
    {
        Scene scene;
        std::vector<Walker> walkers;
        for (int i = 0; i < 40; ++i) walkers.push_back(Make(scene));
        scene.Frame(1.0f / 60); // Start
        scene.Frame(1.0f / 60);
        // Every third loses its body, every fifth its nested bar, every seventh goes whole.
        for (size_t i = 0; i < walkers.size(); ++i) {
            if (i % 3 == 0) scene.Destroy(&walkers[i].body->gameObject());
            if (i % 5 == 0) scene.Destroy(&walkers[i].fill->gameObject());
            if (i % 7 == 0) scene.Destroy(&walkers[i].root->gameObject());
        }
        scene.Frame(1.0f / 60);
        // New instances take the freed memory: none of it may still belong to a live part.
        std::vector<Walker> later;
        for (int i = 0; i < 30; ++i) later.push_back(Make(scene));
        for (int f = 0; f < 3; ++f) scene.Frame(1.0f / 60);

        int expected = 0;
        for (size_t i = 0; i < walkers.size(); ++i) {
            const Walker& w = walkers[i];
            if (i % 7 == 0) {
                EXPECT_FALSE(w.root || w.body || w.fill) << "walker " << i << " was destroyed whole";
                continue;
            }
            ExpectSound(w.root, 6, "root");
            ++expected;
            if (i % 3 == 0) {
                EXPECT_FALSE(w.body) << "walker " << i;
            } else {
                ExpectSound(w.body, 6, "body");
                ++expected;
            }
            if (i % 5 == 0) {
                EXPECT_FALSE(w.fill) << "walker " << i;
            } else {
                ExpectSound(w.fill, 6, "fill");
                EXPECT_EQ(w.fill->gameObject().parent(), &w.root->gameObject());
                ++expected;
            }
        }
        for (const Walker& w : later) {
            ExpectSound(w.root, 3, "later root");
            ExpectSound(w.body, 3, "later body");
            ExpectSound(w.fill, 3, "later fill");
            EXPECT_EQ(w.body->tag, "body");
            expected += 3;
        }
        EXPECT_EQ(Part::alive, expected) << "every destroyed part's component was destroyed, no other";
    }
    EXPECT_EQ(Part::alive, 0) << "the scene frees every instance";
}

TEST(InstanceMemory, APartMovedOutOfItsInstanceOutlivesIt) {
    Part::alive = 0;
    Scene scene;
    GameObject& keeper = scene.CreateObject("Keeper");
    Walker w = Make(scene);
    GameObject& body = w.body->gameObject();
    body.transform().SetParent(&keeper.transform());
    scene.Destroy(&w.root->gameObject());
    scene.Frame(1.0f / 60);
    EXPECT_FALSE(w.root || w.fill);
    ASSERT_TRUE(w.body) << "the moved part left its instance before the instance went";
    // Instances made now take the freed instance's memory; the moved part keeps its own.
    std::vector<Walker> later;
    for (int i = 0; i < 4; ++i) later.push_back(Make(scene));
    scene.Frame(1.0f / 60);
    scene.Frame(1.0f / 60);
    ExpectSound(w.body, 3, "moved body");
    body.transform().SetPosition({1.0f, 2.0f, 3.0f});
    EXPECT_EQ(body.transform().localPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(keeper.children(), std::vector<GameObject*>{&body});
    EXPECT_EQ(Part::alive, 1 + 4 * 3);
    scene.Destroy(&keeper);
    scene.Frame(1.0f / 60);
    EXPECT_EQ(Part::alive, 4 * 3);
    for (const Walker& l : later) ExpectSound(l.body, 3, "later body");
}

TEST(InstanceMemory, ComponentsAddedAfterOrOutsideTheBuildAreFreedTheirOwnWay) {
    Part::alive = 0;
    Scene scene;
    GameObject& holder = scene.CreateObject("Holder");
    // The builder also equips an object that is not part of the instance.
    Template t{"Equips", [&holder](GameObject& root) {
                   root.AddComponent<Part>("own");
                   holder.AddComponent<Part>("lent");
               }};
    GameObject& a = scene.Instantiate(t);
    a.AddComponent<Part>("added later");
    a.AddComponent<Part>("added later");
    Weak<Part> lent = holder.GetComponent<Part>();
    EXPECT_EQ(Part::alive, 4);
    scene.Destroy(&a);
    scene.Frame(1.0f / 60);
    EXPECT_EQ(Part::alive, 1) << "the instance took its own and its added components, not the lent one";
    scene.Frame(1.0f / 60);
    ExpectSound(lent, 2, "lent");

    // A component whose making fails in the middle of a build: nothing of the instance is left, and
    // the blocks it took serve the next instances.
    Template refused{"Equips", [](GameObject& root) {
                         root.AddComponent<Part>("before");
                         root.AddComponent<ThrowsWhenMade>();
                     }};
    EXPECT_THROW(scene.Instantiate(refused), Error);
    scene.Frame(1.0f / 60);
    EXPECT_EQ(scene.objectCount(), 1u);
    EXPECT_EQ(Part::alive, 1);
    GameObject& b = scene.Instantiate(t);
    GameObject& c = scene.Instantiate(t);
    scene.Frame(1.0f / 60);
    ExpectSound(Weak<Part>(b.GetComponent<Part>()), 1, "b");
    ExpectSound(Weak<Part>(c.GetComponent<Part>()), 1, "c");
    EXPECT_NE(b.GetComponent<Part>(), c.GetComponent<Part>());
    EXPECT_EQ(Part::alive, 5);
}
