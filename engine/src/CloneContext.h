#pragma once
#include <engine/Object.h>

#include <unordered_map>
#include <unordered_set>

namespace engine {

// While a tree is being copied, every reference copied into the new components is recorded so
// that references into the original tree can be pointed at the copies afterwards.
struct CloneContext {
    std::unordered_map<const Object*, Object*> map;
    std::unordered_set<RefBase*> refs;
    static CloneContext* current;  // the engine runs on one thread
    void Fixup() {
        for (RefBase* r : refs) {
            auto it = map.find(r->raw_);
            if (it != map.end()) r->retarget(it->second);
        }
    }
};

}  // namespace engine
