#include "engine/core/Error.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {
std::vector<std::string> g_log;

struct Recorder : Behaviour {
    std::string id;
    explicit Recorder(std::string i) : id(std::move(i)) {}
    void Awake() override { g_log.push_back(id + ".Awake"); }
    void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
    void Start() override { g_log.push_back(id + ".Start"); }
    void FixedUpdate() override { g_log.push_back(id + ".FixedUpdate"); }
    void Update() override { g_log.push_back(id + ".Update"); }
    void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};

std::vector<std::string> Take() {
    auto out = g_log;
    g_log.clear();
    return out;
}
} // namespace

TEST(Lifecycle, OrderOfCallbacksAcrossFrames) {
    Scene scene;
    g_log.clear();
    Template t{"Pair", [](GameObject& root) {
                   root.AddComponent<Recorder>("a");
                   GameObject& child = root.scene().CreateObject("child", &root);
                   child.SetActive(false);
                   child.AddComponent<Recorder>("b");
               }};
    GameObject& root = scene.Instantiate(t);
    // Both awake once the template is built; the inactive child awakes but is not enabled.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake"}));

    scene.Frame(0.02f); // exactly one fixed step
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));

    root.FindChild("child")->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b.OnEnable"}));
    scene.Frame(0.01f); // no fixed step yet: 0.01 s accumulated
    EXPECT_EQ(Take(), (std::vector<std::string>{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));

    scene.Frame(0.03f); // 0.04 accumulated: two fixed steps, in creation order each
    auto log = Take();
    std::vector<std::string> expect{"a.FixedUpdate", "b.FixedUpdate", "a.FixedUpdate", "b.FixedUpdate",
                                    "a.Update",      "b.Update",      "a.LateUpdate",  "b.LateUpdate"};
    EXPECT_EQ(log, expect);

    scene.Destroy(&root);
    EXPECT_TRUE(Take().empty()) << "destruction waits for the end of the frame";
    scene.Frame(0.001f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}));
    EXPECT_EQ(scene.objectCount(), 0u);
}

// A behaviour switched on by another's FixedUpdate, between two fixed steps of one frame: one that never
// ran waits for its Start (at the next start pass, before the frame's Update); one that ran before takes
// part in the very next fixed step.
TEST(Lifecycle, BehaviourEnabledBetweenTwoFixedStepsOfOneFrame) {
    struct Switcher : Behaviour {
        std::vector<Behaviour*> toEnable;
        std::vector<GameObject*> toActivate;
        bool done = false;
        std::string id = "switch";
        void FixedUpdate() override {
            g_log.push_back(id + ".FixedUpdate");
            if (done) return;
            done = true;
            for (Behaviour* b : toEnable) b->SetEnabled(true);
            for (GameObject* o : toActivate) o->SetActive(true);
        }
    };
    Scene scene;
    g_log.clear();
    GameObject& fresh = scene.CreateObject("fresh");
    fresh.SetActive(false);
    fresh.AddComponent<Recorder>("fresh");
    auto& again = scene.CreateObject("again").AddComponent<Recorder>("again");
    // Last in order: the two it switches on have had their turn at the first fixed step already.
    auto& sw = scene.CreateObject("switch").AddComponent<Switcher>();
    scene.Frame(0.001f); // "again" starts, then is switched off; no fixed step yet
    again.SetEnabled(false);
    sw.toEnable = {&again};
    sw.toActivate = {&fresh};
    Take();

    scene.Frame(0.04f); // two fixed steps
    EXPECT_EQ(Take(), (std::vector<std::string>{"switch.FixedUpdate", "again.OnEnable", "fresh.OnEnable",
                                                "again.FixedUpdate", "switch.FixedUpdate", "fresh.Start",
                                                "fresh.Update", "again.Update", "fresh.LateUpdate",
                                                "again.LateUpdate"}));
    scene.Frame(0.02f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"fresh.FixedUpdate", "again.FixedUpdate", "switch.FixedUpdate",
                                                "fresh.Update", "again.Update", "fresh.LateUpdate",
                                                "again.LateUpdate"}));
}

namespace {
struct OnlyFixed : Behaviour {
    void FixedUpdate() override { g_log.push_back(gameObject().name() + ".FixedUpdate"); }
};
struct OnlyUpdate : Behaviour {
    void Update() override { g_log.push_back(gameObject().name() + ".Update"); }
};
struct OnlyLate : Behaviour {
    void LateUpdate() override { g_log.push_back(gameObject().name() + ".LateUpdate"); }
};
// Inherits its only step from a game class; its other two are the engine's empty ones.
struct InheritedLate : OnlyLate {};
} // namespace

// A behaviour without some step leaves only that step's walk, at its first frame, and the entries
// behind it in the walk still run in the same frame and in every later one.
TEST(Lifecycle, BehavioursWithOnlySomeStepsKeepTheOnesTheyHave) {
    Scene scene;
    g_log.clear();
    scene.CreateObject("late").AddComponent<OnlyLate>();
    scene.CreateObject("upd").AddComponent<OnlyUpdate>();
    scene.CreateObject("fix").AddComponent<OnlyFixed>();
    scene.CreateObject("inh").AddComponent<InheritedLate>();
    scene.CreateObject("all").AddComponent<Recorder>("all");
    Take();
    const std::vector<std::string> frame{"fix.FixedUpdate", "all.FixedUpdate", "upd.Update",   "all.Update",
                                         "late.LateUpdate", "inh.LateUpdate",  "all.LateUpdate"};
    std::vector<std::string> first = frame;
    first.insert(first.begin(), "all.Start");
    for (int i = 0; i < 3; ++i) {
        scene.Frame(0.02f); // one fixed step each
        EXPECT_EQ(Take(), i == 0 ? first : frame) << "frame " << i;
    }
}

TEST(Lifecycle, TimeScaleZeroFreezesFixedStepsAndScaledTime) {
    Scene scene;
    g_log.clear();
    scene.CreateObject("x").AddComponent<Recorder>("x");
    scene.time().timeScale = 0;
    scene.RunFor(1.0f);
    for (auto& l : Take()) EXPECT_NE(l, "x.FixedUpdate");
    EXPECT_DOUBLE_EQ(scene.time().time, 0.0);
    EXPECT_NEAR(scene.time().unscaledTime, 1.0, 1e-6);
    scene.time().timeScale = 2;
    scene.RunFor(0.1f, 0.05f); // 0.2 scaled seconds: ten fixed steps
    int steps = 0;
    for (auto& l : Take()) steps += l == "x.FixedUpdate";
    EXPECT_EQ(steps, 10);
}

TEST(Lifecycle, DestroyWithDelayAndHandles) {
    Scene scene;
    GameObject& a = scene.CreateObject("a");
    Weak<GameObject> weak(&a);
    ObjectHandle h = a.handle();
    scene.Destroy(&a, 0.5f);
    scene.RunFor(0.4f, 0.1f);
    EXPECT_TRUE(weak);
    scene.RunFor(0.2f, 0.1f);
    EXPECT_FALSE(weak);
    // The freed slot is reused; the old handle must not resolve to the newcomer.
    GameObject& b = scene.CreateObject("b");
    EXPECT_EQ(b.handle().index, h.index);
    EXPECT_EQ(scene.Resolve(h), nullptr);
    EXPECT_EQ(scene.Resolve(b.handle()), &b);
}

TEST(Lifecycle, BehaviourDisableAndObjectDeactivateCallOnce) {
    Scene scene;
    g_log.clear();
    GameObject& parent = scene.CreateObject("p");
    GameObject& child = scene.CreateObject("c", &parent);
    auto& r = child.AddComponent<Recorder>("r");
    Take();
    r.SetEnabled(false);
    parent.SetActive(false); // already disabled: nothing more
    r.SetEnabled(true);      // object inactive: still nothing
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable"}));
    parent.SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnEnable"}));
    EXPECT_FALSE(child.activeInHierarchy() && !parent.activeSelf());
}

TEST(Hierarchy, SiblingsFindAndComponentsInParent) {
    Scene scene;
    GameObject& root = scene.CreateObject("root");
    auto& rec = root.AddComponent<Recorder>("root");
    GameObject& a = scene.CreateObject("a", &root);
    GameObject& b = scene.CreateObject("b", &root);
    GameObject& c = scene.CreateObject("c", &b);
    EXPECT_EQ(b.GetSiblingIndex(), 1);
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(root.GetChild(0), &b);
    a.transform().SetSiblingIndex(-5);
    EXPECT_EQ(root.GetChild(0), &a);
    EXPECT_EQ(root.FindChild("b/c"), &c);
    EXPECT_EQ(root.FindChild("b/x"), nullptr);
    EXPECT_EQ(root.GetChild(7), nullptr);
    EXPECT_EQ(c.GetComponentInParent<Recorder>(), &rec);
    EXPECT_EQ(scene.Find("c"), &c);
    c.SetParent(&c); // refused: would make a cycle
    EXPECT_EQ(c.parent(), &b);
    root.SetParent(&c); // refused too
    EXPECT_EQ(root.parent(), nullptr);
}

TEST(Hierarchy, ChildrenLeavingALongListKeepTheOthersInOrder) {
    Scene scene;
    GameObject& anchor = scene.CreateObject("anchor");
    GameObject& other = scene.CreateObject("other");
    std::vector<GameObject*> kids;
    for (int i = 0; i < 12; ++i) kids.push_back(&scene.CreateObject("k" + std::to_string(i), &anchor));
    auto names = [&] {
        std::string s;
        for (GameObject* c : anchor.children()) s += c->name() + " ";
        return s;
    };
    kids[3]->SetParent(&other);
    kids[5]->SetParent(&other);
    scene.Destroy(kids[7]);
    scene.Frame(0.01f);
    kids[11]->SetParent(&other); // the last one
    EXPECT_EQ(anchor.childCount(), 8u) << "counted before the list is squeezed";
    EXPECT_EQ(names(), "k0 k1 k2 k4 k6 k8 k9 k10 ");
    EXPECT_EQ(anchor.transform().childCount(), 8);
    EXPECT_EQ(anchor.GetChild(4), kids[6]);
    EXPECT_EQ(kids[8]->GetSiblingIndex(), 5);
    kids[3]->SetParent(&anchor); // back at the end
    kids[10]->transform().SetAsFirstSibling();
    EXPECT_EQ(names(), "k10 k0 k1 k2 k4 k6 k8 k9 k3 ");
    // Most of them leave, so the list is squeezed on the way; the rest go with their parent.
    for (int i : {0, 1, 2, 4, 6, 8}) kids[static_cast<size_t>(i)]->SetParent(&other);
    EXPECT_EQ(names(), "k10 k9 k3 ");
    EXPECT_EQ(other.transform().childCount(), 8); // k5 k11 and those six
    scene.Destroy(&anchor);
    scene.Frame(0.01f);
    EXPECT_EQ(scene.Find("k9"), nullptr);
    EXPECT_EQ(scene.Find("k4"), kids[4]);
}

TEST(Lifecycle, FailingBuilderOrAwakeReachesTheCaller) {
    struct Throws : Behaviour {
        void Awake() override { throw Error("awake failed"); }
    };
    Scene scene;
    Template badBuild{"Bad", [](GameObject& root) {
                          root.AddComponent<Recorder>("never");
                          throw Error("builder failed");
                      }};
    EXPECT_THROW(scene.Instantiate(badBuild), Error);
    scene.Frame(0.01f);
    EXPECT_EQ(scene.objectCount(), 0u) << "a failed build leaves nothing behind";
    Template badAwake{"BadAwake", [](GameObject& root) { root.AddComponent<Throws>(); }};
    EXPECT_THROW(scene.Instantiate(badAwake), Error);
    g_log.clear();
    scene.CreateObject("after").AddComponent<Recorder>("after");
    EXPECT_EQ(Take(), (std::vector<std::string>{"after.Awake", "after.OnEnable"})) << "the scene stays usable";
}

TEST(Lifecycle, CallbacksThatAddComponentsDuringDeactivationAndDestroy) {
    struct Adder : Behaviour {
        void OnDisable() override {
            for (int i = 0; i < 8; ++i) gameObject().AddComponent<Recorder>("added");
        }
        void OnDestroy() override { gameObject().AddComponent<Recorder>("late"); }
    };
    Scene scene;
    GameObject& obj = scene.CreateObject("o");
    obj.AddComponent<Adder>();
    obj.AddComponent<Recorder>("r");
    obj.SetActive(false); // grows the component list while it is being walked
    obj.SetActive(true);
    scene.Destroy(&obj);
    scene.Frame(0.01f);
    EXPECT_EQ(scene.objectCount(), 0u);
}
