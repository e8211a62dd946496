#include "engine/ui/LayoutWatch.h"

#include "engine/core/Error.h"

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
      size_(static_cast<size_t>(static_cast<const unsigned char*>(end) - first_)) {
    if (size_ > kMaxBytes) throw Error("LayoutWatch: too many bytes to watch");
    std::memcpy(copy_, first_, size_);
    index_ = Watches().size();
    Watches().push_back(this);
}

LayoutWatch::~LayoutWatch() {
    auto& all = Watches();
    all[index_] = all.back();
    all[index_]->index_ = index_;
    all.pop_back();
}

bool LayoutWatch::Changed() {
    if (std::memcmp(copy_, first_, size_) == 0) return false;
    std::memcpy(copy_, first_, size_);
    return true;
}

bool LayoutWatch::AnyChanged() {
    bool any = false;
    for (LayoutWatch* w : Watches()) any |= w->Changed();
    return any;
}

} // namespace engine
