/*
 * Finds writes to plain fields by comparing each running watch's bytes with the copy it holds.
 * SetRunning puts a watch on one shared list or takes it off, and AnyChanged walks that list. A
 * watch keeps a bare pointer, so the bytes must stay in place while it runs.
 */
#include "engine/ui/LayoutWatch.h"

#include "engine/core/Error.h"
#include "engine/ui/LayoutRebuilder.h"

#include <cstring>
#include <vector>

namespace engine {

namespace {
std::vector<LayoutWatch*>& Watches() {
    static std::vector<LayoutWatch*> all;
    return all;
}
} // namespace

LayoutWatch::LayoutWatch(const void* first, const void* end)
    : first_(static_cast<const unsigned char*>(first)),
      size_(static_cast<uint32_t>(static_cast<const unsigned char*>(end) - first_)) {
    if (size_ < 8 || size_ > kMaxBytes) throw Error("LayoutWatch: 8 to 48 bytes can be watched");
    std::memcpy(copy_, first_, size_);
}

LayoutWatch::~LayoutWatch() { SetRunning(false); }

void LayoutWatch::SetRunning(bool on) {
    auto& all = Watches();
    if (on == (index_ != ~0u)) return;
    if (on) {
        std::memcpy(copy_, first_, size_);
        index_ = static_cast<uint32_t>(all.size());
        all.push_back(this);
        LayoutRebuilder::MarkChanged();
        return;
    }
    // The last watch moves into the freed slot, so its index_ must be updated too; list order is
    // not kept.
    all[index_] = all.back();
    all[index_]->index_ = index_;
    all.pop_back();
    index_ = ~0u;
}

namespace {
uint64_t Word(const unsigned char* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}
} // namespace

bool LayoutWatch::Changed() {
    // Eight bytes at a time, the last word ending at the span's end (overlapping the one before): a
    // library compare per watch costs more than the comparison itself.
    uint64_t diff = 0;
    for (size_t o = 0; o + 8 <= size_; o += 8) diff |= Word(first_ + o) ^ Word(copy_ + o);
    // With 13 bytes the loop reads 0 to 7 and this reads 5 to 12.
    if (size_ % 8) diff |= Word(first_ + size_ - 8) ^ Word(copy_ + size_ - 8);
    if (diff == 0) return false;
    std::memcpy(copy_, first_, size_);
    return true;
}

bool LayoutWatch::AnyChanged() {
    // No early exit: a copy left unrenewed would report the same change again on the next call.
    bool any = false;
    for (LayoutWatch* w : Watches()) any |= w->Changed();
    return any;
}

} // namespace engine
