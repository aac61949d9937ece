/*
 * Decodes downloaded image bytes, at once or on detached background threads, and keeps pictures in
 * a small list searched by name. A background job passes from DecodeInBackground through the
 * workers' queue to Finish, which publishes the result through a flag the caller polls; it enters
 * the store only when the caller hands the picture to Put. The queue is guarded by a mutex but the
 * store is not, so calls that touch the store must not overlap between threads.
 */
#include "lib/Vell/DownloadedPictures.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "lib/Vell/RunStatic.h"

namespace Vell {

namespace {

struct Entry {
    std::string name;
    std::shared_ptr<const Texture2D> picture;
    uint64_t generation = 0;
    uint64_t lastUse = 0;
};

// The clock ticks on every successful Find and every Put of a real picture, so its values order
// the entries by use without ties.
struct Store {
    std::vector<Entry> entries;
    uint64_t clock = 0;
};

RunStatic<Store> store;

Entry* Lookup(const std::string& name) {
    for (Entry& e : store->entries)
        if (e.name == name) return &e;
    return nullptr;
}

void Drop(const std::string& name) {
    auto& v = store->entries;
    v.erase(std::remove_if(v.begin(), v.end(), [&](const Entry& e) { return e.name == name; }),
            v.end());
}

}  // namespace

std::shared_ptr<Texture2D> DownloadedPictures::Decode(std::string_view bytes) {
    auto picture = std::make_shared<Texture2D>(0, 0);
    if (!picture->LoadImage(Bytes(bytes.begin(), bytes.end()), kMaxSide)) return nullptr;
    return picture;
}

// The decoding workers and their queue. Made once and never destroyed: the workers wait on
// it until the process ends.
class DownloadedPictures::Workers {
public:
    static Workers& Get() {
        static Workers* workers = new Workers();
        return *workers;
    }
    void Add(const std::shared_ptr<Decoding>& job) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            queue_.push_back(job);
        }
        wake_.notify_one();
    }

private:
    Workers() {
        for (int i = 0; i < kDecodeWorkers; ++i) std::thread([this] { Work(); }).detach();
    }
    [[noreturn]] void Work() {
        for (;;) {
            std::shared_ptr<Decoding> job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return !queue_.empty(); });
                // Locking the weak pointer makes the worker a co-owner, so the job outlives a
                // handle dropped during the decoding.
                job = queue_.front().lock();
                queue_.pop_front();
            }
            if (job) Finish(*job);  // else nobody waits for it any more
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    // Weak references, so a queued job does not keep its bytes alive; a dead entry stays until a
    // worker pops it.
    std::deque<std::weak_ptr<Decoding>> queue_;
};

void DownloadedPictures::Finish(Decoding& job) {
    // The bytes move into a local so that they are freed on return, even while the caller still
    // holds the handle.
    const std::string bytes = std::move(job.bytes_);
    job.picture_ = Decode(bytes);
    // Must come after picture_ is written: this release pairs with the acquire in done(). A failed
    // decode is also done, with a null picture.
    job.done_.store(true, std::memory_order_release);
}

std::shared_ptr<const DownloadedPictures::Decoding> DownloadedPictures::DecodeInBackground(
    std::string bytes) {
    auto job = std::make_shared<Decoding>();
    job->bytes_ = std::move(bytes);
    Workers::Get().Add(job);
    return job;
}

std::string DownloadedPictures::Put(const std::string& address, std::string_view bytes) {
    std::shared_ptr<Texture2D> picture = Decode(bytes);
    if (!picture) {
        Drop(NameOf(address));
        return {};
    }
    Put(address, std::move(picture));
    return NameOf(address);
}

void DownloadedPictures::Put(const std::string& address, std::shared_ptr<const Texture2D> picture) {
    const std::string name = NameOf(address);
    if (!picture) {
        Drop(name);
        return;
    }
    Store& s = *store;
    const uint64_t now = ++s.clock;
    if (Entry* e = Lookup(name)) {
        e->picture = std::move(picture);
        // A replaced picture gets a new generation, while Find moves only lastUse, so looking a
        // picture up does not invalidate a drawing cache.
        e->generation = now;
        e->lastUse = now;
        return;
    }
    // Only a new name can evict: with 16 pictures kept, a 17th name removes the entry with the
    // lowest lastUse.
    if (s.entries.size() >= kMaxPictures) {
        auto oldest =
            std::min_element(s.entries.begin(), s.entries.end(),
                             [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        s.entries.erase(oldest);
    }
    s.entries.push_back({name, std::move(picture), now, now});
}

std::shared_ptr<const Texture2D> DownloadedPictures::Find(const std::string& name) {
    Entry* e = Lookup(name);
    if (!e) return nullptr;
    e->lastUse = ++store->clock;
    return e->picture;
}

uint64_t DownloadedPictures::Generation(const std::string& name) {
    const Entry* e = Lookup(name);
    // Zero cannot clash with a kept picture, as the clock is raised before use and starts handing
    // out 1.
    return e ? e->generation : 0;
}

size_t DownloadedPictures::Count() {
    return store->entries.size();
}

}  // namespace Vell
