#include "game/battle/BeamCrowd.h"

namespace game {

namespace {
size_t Slot(uint64_t key, size_t mask) { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask; }
} // namespace

void BeamCrowd::clear() {
    entries_.clear();
    table_.assign(table_.size(), 0u);
    live_ = 0;
}

BeamCrowd::Entry* BeamCrowd::Find(uint64_t key) {
    if (table_.empty()) return nullptr;
    const size_t mask = table_.size() - 1;
    // Left entries keep their slots until the next rebuild, so the walk goes on past them.
    for (size_t s = Slot(key, mask); table_[s] != 0; s = (s + 1) & mask) {
        Entry& e = entries_[table_[s] - 1];
        if (e.key == key && e.live) return &e;
    }
    return nullptr;
}

bool BeamCrowd::Enter(const EnemyRef& ref) {
    const uint64_t key = Key(ref.enemy.handle());
    if (Entry* e = Find(key)) {
        if (e->ref == ref) return false;
        // An earlier spawn of the same object whose exit went unreported: it hurts nobody any more.
        Leave(*e);
    }
    entries_.push_back({ref, key, true});
    ++live_;
    // At most half full, counting the slots of left entries.
    if (entries_.size() * 2 > table_.size())
        Rebuild();
    else
        Index(static_cast<uint32_t>(entries_.size() - 1));
    return true;
}

bool BeamCrowd::Exit(engine::ObjectHandle h) {
    Entry* e = Find(Key(h));
    if (!e) return false;
    Leave(*e);
    Tidy();
    return true;
}

void BeamCrowd::Index(uint32_t entry) {
    const size_t mask = table_.size() - 1;
    size_t s = Slot(entries_[entry].key, mask);
    while (table_[s] != 0) s = (s + 1) & mask;
    table_[s] = entry + 1;
}

void BeamCrowd::Tidy() {
    if (entries_.size() - live_ > live_) Rebuild();
}

void BeamCrowd::Rebuild() {
    std::erase_if(entries_, [](const Entry& e) { return !e.live; });
    size_t size = 16;
    while (size < entries_.size() * 4) size *= 2;
    table_.assign(size, 0u);
    for (uint32_t i = 0; i < entries_.size(); ++i) Index(i);
}

} // namespace game
