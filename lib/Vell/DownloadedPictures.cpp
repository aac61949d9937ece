#include "lib/Vell/DownloadedPictures.h"

#include <algorithm>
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

std::shared_ptr<const DownloadedPictures::Decoding> DownloadedPictures::DecodeInBackground(
    std::string bytes) {
    auto job = std::make_shared<Decoding>();
    std::thread([job, bytes = std::move(bytes)] {
        job->picture_ = Decode(bytes);
        job->done_.store(true, std::memory_order_release);
    }).detach();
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
        e->generation = now;
        e->lastUse = now;
        return;
    }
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
    return e ? e->generation : 0;
}

size_t DownloadedPictures::Count() {
    return store->entries.size();
}

}  // namespace Vell
