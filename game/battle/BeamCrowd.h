// The enemies inside a piercing beam: one entry per object, in the order they came in.
#pragma once
#include "game/battle/Enemy.h"

#include <cstdint>
#include <vector>

namespace game {

/// A crowd of hundreds walks through a beam, so an entry is found by its object in a small open-address
/// table instead of a search, and nothing is allocated per entry: a leaving enemy's entry is only marked,
/// and the marked ones are squeezed out (keeping the order) once they are as many as the live ones.
class BeamCrowd {
public:
    /// Live entries.
    size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }
    void clear();
    /// The spawn joins at the end; an earlier spawn of the same object leaves first. False (and nothing
    /// changes) when that very spawn is in already.
    bool Enter(const EnemyRef& ref);
    /// The object's entry leaves, whichever spawn it was. False when it has none.
    bool Exit(engine::ObjectHandle h);
    /// The live entries, in the order they came in.
    template <class F> void ForEach(F&& f) const {
        for (const Entry& e : entries_)
            if (e.live) f(e.ref);
    }
    /// Every live entry for which drop(ref) is true leaves.
    template <class F> void DropIf(F&& drop) {
        for (Entry& e : entries_)
            if (e.live && drop(e.ref)) Leave(e);
        Tidy();
    }

private:
    struct Entry {
        EnemyRef ref;
        uint64_t key = 0; ///< the object's handle as one number
        bool live = false;
    };
    static uint64_t Key(engine::ObjectHandle h) { return static_cast<uint64_t>(h.generation) << 32 | h.index; }
    /// The live entry of the key, or nullptr.
    Entry* Find(uint64_t key);
    void Leave(Entry& e) {
        e.live = false;
        --live_;
    }
    /// Squeezes out the left entries once they are as many as the live ones, and rebuilds the table.
    void Tidy();
    void Index(uint32_t entry);
    void Rebuild();

    std::vector<Entry> entries_;  ///< in the order they came in; left ones stay until Tidy
    std::vector<uint32_t> table_; ///< entry index + 1 by hash of the key; 0 is free; a power of two long
    size_t live_ = 0;
};

} // namespace game
