#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {
struct Base : Behaviour {};
struct Mid : Base {};
struct Leaf final : Mid {};
struct Other : Behaviour {
    int padding[7] = {}; // puts the interface below at an offset from the component's start
};
/// An interface that is not a component: found through a cross-cast with a pointer offset.
struct Listener {
    virtual ~Listener() = default;
    int heard = 0;
};
struct OtherListener : Other, Listener {};
struct Absent : Behaviour {};

struct Case {
    const char* query;
    std::function<const void*(GameObject&)> find;
    std::function<const void*(GameObject&)> expected;
};

template <class T> const void* Find(GameObject& o) { return o.GetComponent<T>(); }
template <class T> const void* Nth(GameObject& o, size_t i) {
    return i < o.components().size() ? dynamic_cast<T*>(o.components()[i].get()) : nullptr;
}
const void* None(GameObject&) { return nullptr; }

void Check(GameObject& o, const std::vector<Case>& cases, const std::string& when) {
    for (const Case& c : cases) EXPECT_EQ(c.find(o), c.expected(o)) << c.query << " " << when;
}
} // namespace

TEST(ComponentLookup, ExactBaseAndAbsentTypesAsComponentsComeAndGo) {
    Scene scene;
    GameObject& o = scene.CreateObject("o");
    o.AddComponent<Mid>();
    // Only a Mid (component 0): it answers for itself and its bases.
    std::vector<Case> cases = {
        {"Mid", Find<Mid>, [](GameObject& g) { return Nth<Mid>(g, 0); }},
        {"Base", Find<Base>, [](GameObject& g) { return Nth<Base>(g, 0); }},
        {"Behaviour", Find<Behaviour>, [](GameObject& g) { return Nth<Behaviour>(g, 0); }},
        {"Leaf", Find<Leaf>, None},
        {"Other", Find<Other>, None},
        {"Listener", Find<Listener>, None},
        {"Absent", Find<Absent>, None},
    };
    Check(o, cases, "with a Mid");

    // A Leaf after it: the Mid still answers for Mid and the bases; the Leaf answers for itself.
    o.AddComponent<Leaf>();
    cases[3].expected = [](GameObject& g) { return Nth<Leaf>(g, 1); };
    Check(o, cases, "with a Mid and a Leaf");

    // A Base after both: its own class wins over the earlier derived ones.
    o.AddComponent<Base>();
    cases[1].expected = [](GameObject& g) { return Nth<Base>(g, 2); };
    Check(o, cases, "with a Mid, a Leaf and a Base");

    // A component whose interface lies at an offset from its start.
    auto& ol = o.AddComponent<OtherListener>();
    cases[4].expected = [](GameObject& g) { return Nth<Other>(g, 3); };
    cases[5].expected = [](GameObject& g) { return Nth<Listener>(g, 3); };
    Check(o, cases, "with an OtherListener");
    Listener* l = o.GetComponent<Listener>();
    ASSERT_EQ(l, static_cast<Listener*>(&ol));
    ASSERT_NE(static_cast<const void*>(l), static_cast<const void*>(&ol));
    l->heard = 3;
    EXPECT_EQ(ol.heard, 3);
    EXPECT_EQ(ComponentCast<Listener>(o.components()[0].get()), nullptr);
    EXPECT_EQ(ComponentCast<Mid>(o.components()[1].get()), o.components()[1].get());

    // The object goes; another takes its slot with other components in another order: no answer of
    // the old one survives.
    scene.Destroy(&o);
    scene.Frame(0.02f);
    GameObject& n = scene.CreateObject("n");
    n.AddComponent<Absent>();
    n.AddComponent<Leaf>();
    std::vector<Case> after = {
        {"Absent", Find<Absent>, [](GameObject& g) { return Nth<Absent>(g, 0); }},
        {"Leaf", Find<Leaf>, [](GameObject& g) { return Nth<Leaf>(g, 1); }},
        {"Mid", Find<Mid>, [](GameObject& g) { return Nth<Mid>(g, 1); }},
        {"Base", Find<Base>, [](GameObject& g) { return Nth<Base>(g, 1); }},
        {"Behaviour", Find<Behaviour>, [](GameObject& g) { return Nth<Behaviour>(g, 0); }},
        {"Other", Find<Other>, None},
        {"Listener", Find<Listener>, None},
    };
    Check(n, after, "on the new object");
}

TEST(ComponentLookup, RelativesFindDerivedTypesInTheTree) {
    Scene scene;
    GameObject& root = scene.CreateObject("root");
    auto& rootMid = root.AddComponent<Mid>();
    GameObject& a = scene.CreateObject("a", &root);
    auto& aLeaf = a.AddComponent<Leaf>();
    auto& aListener = a.AddComponent<OtherListener>();
    GameObject& b = scene.CreateObject("b", &a);
    auto& bBase = b.AddComponent<Base>();

    EXPECT_EQ(b.GetComponentInParent<Mid>(), &aLeaf);
    EXPECT_EQ(b.GetComponentInParent<Listener>(), static_cast<Listener*>(&aListener));
    EXPECT_EQ(b.GetComponentInParent<Absent>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Leaf>(), &aLeaf);
    EXPECT_EQ(root.GetComponentInChildren<Listener>(), static_cast<Listener*>(&aListener));
    std::vector<Base*> bases;
    root.GetComponentsInChildren<Base>(bases);
    EXPECT_EQ(bases, (std::vector<Base*>{&rootMid, &aLeaf, &bBase}));
    a.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Listener>(), nullptr);
    bases.clear();
    root.GetComponentsInChildren<Base>(bases, true);
    EXPECT_EQ(bases.size(), 3u);
}
