/*
 * Turns asset keys into loaded, reference-counted assets. A key is checked, stripped of a known
 * prefix and looked up in template builders, root folders, mounted bundles and the built-in
 * folder; the location found identifies an entry in Impl::entries. Blocking and asynchronous loads
 * share these entries and meet in Complete, which reads, prepares and builds the asset and then
 * informs the waiters. Tick, run from a frame hook, starts workers for waiting loads and completes
 * those that are due. Entries belong to the main thread; workers get just a reader and a preparing
 * function.
 */
#include "engine/assets/AssetStore.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <vector>

#include "engine/assets/AssetBundles.h"
#include "engine/assets/AssetKey.h"
#include "engine/assets/BundleArchive.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct IndexedFile {
    std::string path;  // relative, with extension
    std::string extension;
    std::string file;  // on disk
    // Set for files in a bundle, where `file` stays empty. It points into the archive's entry
    // list, so it is good while SourceIndex::archive holds that archive.
    const BundleEntry* entry = nullptr;
    uint32_t serves = 0;
    // What the file loads as when the caller names no type. Add never leaves it at Any.
    AssetType primary = AssetType::Any;
    int rank = 0;
};

// The contents of one folder or bundle, indexed by full path and by path without extension, so
// that lookups need not touch the disk.
struct SourceIndex {
    AssetLocation::Source kind = AssetLocation::Source::Folder;
    std::string label;  // folder path or bundle name
    std::shared_ptr<BundleArchive> archive;
    std::map<std::string, IndexedFile> files;
    // Stem to full paths: "UI/Shop" may list both "UI/Shop.png" and "UI/Shop.prefab.json". Each
    // path listed is also a key of `files`.
    std::map<std::string, std::vector<std::string>> stems;

    void Add(IndexedFile f) {
        KeyParts parts = SplitExtension(f.path);
        f.extension = parts.extension;
        f.serves = TypesServedBy(parts.extension);
        f.primary = parts.extension.empty() ? AssetType::Text : TypeOfExtension(parts.extension);
        // An extension that names no type, such as ".asset" or an unknown one, makes the file
        // text, so that a location found always has a concrete type.
        if (f.primary == AssetType::Any) f.primary = AssetType::Text;
        f.rank = ExtensionRank(parts.extension);
        stems[parts.stem].push_back(f.path);
        // Copied first, because moving `f` into the map empties f.path.
        std::string key = f.path;
        files[key] = std::move(f);
    }

    // Tries the exact path, then the files sharing its stem. The exact file is passed over when it
    // cannot serve the type asked for. Null means that nothing fits.
    const IndexedFile* Find(const std::string& rel, AssetType type) const {
        auto exact = files.find(rel);
        if (exact != files.end() && (type == AssetType::Any || (exact->second.serves & TypeBit(type))))
            return &exact->second;
        KeyParts parts = SplitExtension(rel);
        // With no type named, the key's extension decides: "UI/Shop.prefab" wants a Template, so
        // it finds "UI/Shop.prefab.json" and skips "UI/Shop.png".
        AssetType want = type != AssetType::Any ? type : TypeOfExtension(parts.extension);
        auto it = stems.find(parts.stem);
        if (it == stems.end()) return nullptr;
        const IndexedFile* best = nullptr;
        for (const auto& p : it->second) {
            const IndexedFile& f = files.at(p);
            if (want != AssetType::Any && !(f.serves & TypeBit(want))) continue;
            // Compared as a pair, main type first and rank second. For a wanted Json, "cfg.json"
            // scores (0, 4) and "cfg.prefab.json" (1, 0), so the first wins despite its higher
            // rank. When nothing is wanted, rank alone decides; on a tie the file added first
            // stays.
            auto score = [&](const IndexedFile& x) {
                return std::pair((want != AssetType::Any && x.primary == want) ? 0 : 1, x.rank);
            };
            if (!best || score(f) < score(*best)) best = &f;
        }
        return best;
    }
};

bool ReadWholeFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    auto size = in.tellg();
    // tellg gives -1 when the position cannot be told, which must not become a huge size.
    if (size < 0) return false;
    out.assign(static_cast<size_t>(size), '\0');
    in.seekg(0);
    // An empty file counts as read. A short read clears the stream's state and gives false.
    return size == 0 || static_cast<bool>(in.read(out.data(), size));
}

// Indexes what is in the folder now; later changes on disk are not seen until it is scanned again.
// A folder that cannot be opened gives an empty index and a warning, not an error.
SourceIndex ScanFolder(const std::string& folder, AssetLocation::Source kind) {
    SourceIndex index;
    index.kind = kind;
    index.label = folder;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
    if (ec) {
        Debug::LogWarning("AssetStore: cannot read folder " + folder);
        return index;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        const auto& e = *it;
        std::string name = e.path().filename().string();
        // Names starting with a dot are left out, and a folder so named is not entered either.
        if (!name.empty() && name[0] == '.') {
            if (e.is_directory()) it.disable_recursion_pending();
            continue;
        }
        if (!e.is_regular_file()) continue;
        // The iterator's paths start with the folder as given, so the key is the path's rest; only a
        // linked file needs resolving (a link out of the folder is no key of it). Resolving every
        // path reads each of its folders' links, which made the scan of the content folders the
        // slowest part of the game's composition.
        std::string rel = (e.is_symlink() ? fs::relative(e.path(), folder, ec) : e.path().lexically_relative(folder))
                              .generic_string();
        std::string normal, why;
        // File names that could not be asked for as keys are skipped without a message.
        if (ec || !NormalizeKey(rel, normal, why)) continue;
        IndexedFile f;
        f.path = normal;
        f.file = e.path().string();
        index.Add(std::move(f));
    }
    return index;
}

// Builders are stored under the stem, so "UI/Shop", "UI/Shop.prefab" and "UI/Shop.prefab.json"
// reach the same one.
std::string CanonicalBuilderKey(const std::string& rel) {
    return SplitExtension(rel).stem;
}

}  // namespace

// Held by a shared pointer of which operations and releasers keep weak copies, so a handle that
// outlives the store finds nothing and does nothing.
struct AssetStore::Impl {
    struct Prepared {
        std::shared_ptr<void> value;
        std::string error;
        // The bytes the worker read and prepared; null when the read failed (`error` says why).
        std::shared_ptr<const std::string> bytes;
    };
    // Reads one asset's bytes; made on the main thread, run on any.
    using Reader = std::function<bool(std::string& bytes, std::string& error)>;
    // One asynchronous request waiting for an entry. `deliver` hands it the asset and returns
    // false when the asset is not of its type.
    struct Waiter {
        std::shared_ptr<AsyncOperationBase> op;
        Deliver deliver;
    };
    struct Entry {
        AssetLocation location;
        std::shared_ptr<Asset> asset;
        // One for each blocking load not yet given back and each asynchronous request, waiting or
        // delivered. DropRefs erases the entry when it reaches zero.
        int refs = 0;
        // True from creation until Complete has an outcome; the entry's id is in `pending`
        // meanwhile, until Complete takes it up.
        bool loading = false;
        // Set while Read runs, so that an asset whose loader asks for the asset itself is noticed.
        bool reading = false;
        // The frame of the request. Tick leaves the entry alone until a later one.
        int64_t requestedFrame = 0;
        // The read and preparing step running on a worker.
        std::future<Prepared> work;
        // Tells this entry from a later one with the same id, so that an old handle cannot give
        // back a reference of the new one.
        uint64_t generation = 0;
        // A counter value, not a time; higher means used more recently.
        uint64_t lastUse = 0;
        std::vector<Waiter> waiters;
    };

    AssetStore* owner = nullptr;
    // Longer prefixes come first, since StripPrefix removes the first that fits and no more.
    std::vector<std::string> prefixes{"Assets/AssetBundles/", "Assets/"};
    std::vector<std::string> rootFolders;
    std::vector<SourceIndex> roots;
    std::vector<SourceIndex> bundles;
    std::optional<std::string> builtinFolder;
    std::optional<SourceIndex> builtin;
    std::map<std::string, TemplateBuilder> builders;
    std::map<AssetType, AssetLoader> loaders;
    std::map<AssetType, AssetPrepare> prepares;
    const ComponentRegistry* registry = nullptr;
    std::map<std::string, Entry> entries;
    // The entry each key (as asked) was last loaded from, by type: a loaded asset asked for again,
    // or given back, is found without building its key again. Emptied whenever what a key finds
    // may change (folders, prefixes, bundles, templates, loaders); an entry gone since is looked
    // up the long way.
    std::map<AssetType, std::map<std::string, std::string, std::less<>>> resolved;
    std::vector<std::string> pending;
    std::shared_ptr<detail::CallbackQueue> queue = std::make_shared<detail::CallbackQueue>();
    uint64_t nextGeneration = 1;
    uint64_t useCounter = 0;
    // Unloads of unreferenced assets, completed by the first tick after the frame they were asked in.
    struct Unload {
        std::shared_ptr<AsyncOperation<int>> op;
        int64_t frame = 0;
        int dropped = 0;
    };
    std::vector<Unload> unloads;

    // The type is part of the id, so one file loaded as Text and as Json makes two entries, while
    // different keys leading to the same file and type share one. A newline separates the parts.
    static std::string EntryId(const AssetLocation& l) {
        return std::to_string(static_cast<int>(l.source)) + "\n" + (l.bundle.empty() ? l.file : l.bundle) +
               "\n" + l.path + "\n" + std::string(AssetTypeName(l.type));
    }

    // "Assets/AssetBundles/UI/Shop" becomes "UI/Shop". With "Assets/" tried first it would become
    // "AssetBundles/UI/Shop".
    std::string StripPrefix(const std::string& key) const {
        for (const auto& p : prefixes)
            if (key.size() > p.size() && key.compare(0, p.size(), p) == 0) return key.substr(p.size());
        return key;
    }

    bool Normalize(std::string_view key, std::string& normal, std::string& error) const {
        if (!NormalizeKey(key, normal, error)) {
            // The key may be very long or contain NUL, so the message shows at most 200
            // characters, with NUL as "?".
            std::string shown(key.substr(0, 200));
            std::replace(shown.begin(), shown.end(), '\0', '?');
            error = "refused key \"" + shown + "\": " + error;
            return false;
        }
        return true;
    }

    // The order here is the order of precedence: builders, root folders, bundles, built-in folder,
    // and within roots and bundles the one added first. `normal` must have passed Normalize.
    // Nothing is read or loaded.
    std::optional<AssetLocation> Find(const std::string& normal, AssetType type, bool builtinOnly) const {
        std::string rel = StripPrefix(normal);
        AssetLocation loc;
        loc.key = normal;
        auto fromFile = [&](const SourceIndex& s, const IndexedFile& f) {
            loc.source = s.kind;
            loc.path = f.path;
            loc.file = s.kind == AssetLocation::Source::Bundle ? s.archive->file() : f.file;
            if (s.kind == AssetLocation::Source::Bundle) loc.bundle = s.label;
            // The type asked for wins over the file's main type, so a ".png" asked for as Sprite
            // is located as a Sprite.
            loc.type = type != AssetType::Any ? type : f.primary;
            return loc;
        };
        if (!builtinOnly) {
            // A builder makes templates, so a request for another type goes past it to the files.
            if (type == AssetType::Any || type == AssetType::Template) {
                auto b = builders.find(CanonicalBuilderKey(rel));
                if (b != builders.end()) {
                    loc.source = AssetLocation::Source::Builder;
                    loc.path = b->first;
                    loc.type = AssetType::Template;
                    return loc;
                }
            }
            for (const auto& s : roots)
                if (const auto* f = s.Find(rel, type)) return fromFile(s, *f);
            for (const auto& s : bundles)
                if (const auto* f = s.Find(rel, type)) return fromFile(s, *f);
        }
        if (builtin) {
            if (const auto* f = builtin->Find(rel, type)) return fromFile(*builtin, *f);
        }
        return std::nullopt;
    }

    // What reads the location's bytes, holding what it reads from (the bundle's archive stays open
    // for it even if the bundle is unmounted meanwhile), so that a worker may run it.
    Reader ReaderFor(const AssetLocation& loc) const {
        if (loc.source == AssetLocation::Source::Bundle) {
            for (const auto& b : bundles) {
                if (b.label != loc.bundle) continue;
                auto it = b.files.find(loc.path);
                if (it != b.files.end() && it->second.entry)
                    return [archive = b.archive, entry = *it->second.entry](std::string& bytes, std::string& error) {
                        return archive->Read(entry, bytes, error);
                    };
            }
            // A missing bundle also gives a reader, one that fails, so the caller sees the problem
            // as an ordinary read error.
            return [bundle = loc.bundle](std::string&, std::string& error) {
                return error = "bundle " + bundle + " is no longer mounted", false;
            };
        }
        return [file = loc.file](std::string& bytes, std::string& error) {
            if (!ReadWholeFile(file, bytes)) return error = "cannot read " + file, false;
            return true;
        };
    }

    bool ReadBytes(const AssetLocation& loc, std::string& bytes, std::string& error) const {
        return ReaderFor(loc)(bytes, error);
    }

    // Runs on a worker or on the main thread and touches nothing of the store. Exceptions become
    // error text, and a null value always comes with a reason.
    static Prepared RunPrepare(const AssetPrepare& prepare, const std::string& bytes) {
        Prepared p;
        try {
            p.value = prepare(bytes, p.error);
        } catch (const std::exception& e) {
            p.error = e.what();
            p.value = nullptr;
        }
        if (!p.value && p.error.empty()) p.error = "the loader gave nothing";
        return p;
    }

    static bool WorkDone(Entry& e) {
        // Lock step waits for the worker, so the frame on which a load completes does not depend
        // on how fast the worker is.
        if (Application::Instance().lockstep()) {
            e.work.wait();
            return true;
        }
        // A wait of zero only asks for the state and does not hold up the frame.
        return e.work.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }

    // Starts the read and preparing step of a due asynchronous load on a worker; false when it has
    // no preparing step. A file that cannot be read fails when the worker is done (in lock step, on
    // the frame that started it, as if it were read there).
    bool StartWork(Entry& e) {
        if (e.work.valid() || e.location.source == AssetLocation::Source::Builder) return e.work.valid();
        auto prepare = prepares.find(e.location.type);
        // Without a preparing step Tick completes the load on the main thread in the same pass.
        if (prepare == prepares.end() || !prepare->second) return false;
        // Signals the end of the read separately from the end of preparing, so that lock step can
        // learn of a failed read without waiting for the rest.
        auto read = std::make_shared<std::promise<bool>>();
        std::future<bool> readDone = read->get_future();
        e.work = std::async(std::launch::async, [fn = prepare->second, reader = ReaderFor(e.location), read] {
            auto bytes = std::make_shared<std::string>();
            std::string error;
            bool ok = false;
            // Caught here so that the promise below is still fulfilled when the reader throws.
            try {
                ok = reader(*bytes, error);
            } catch (const std::exception& ex) {
                error = ex.what();
            }
            read->set_value(ok);
            if (!ok) return Prepared{nullptr, std::move(error), nullptr};
            Prepared p = RunPrepare(fn, *bytes);
            p.bytes = std::move(bytes);
            return p;
        });
        if (Application::Instance().lockstep() && !readDone.get()) {
            e.work = {};  // waits for the worker; Read reads again and reports it
            return false;
        }
        return true;
    }

    // Builds the asset from its location, with the worker's result if there is one. Null means
    // failure, with the reason in `error`. It does not change the entry's flags or waiters;
    // Complete does that.
    std::shared_ptr<Asset> Read(Entry& e, std::string& error) {
        const AssetLocation& loc = e.location;
        std::shared_ptr<Asset> asset;
        if (loc.source == AssetLocation::Source::Builder) {
            auto b = builders.find(loc.path);
            // The builder can be unregistered between the request and the load.
            if (b == builders.end()) return error = "template builder is gone", nullptr;
            asset = MakeBuilderTemplate(b->second);
        } else {
            // A worker's load has read the bytes; a blocking one reads them now.
            std::optional<Prepared> p;
            std::shared_ptr<const std::string> bytes;
            if (e.work.valid()) {
                // Waits if the worker is still busy, which is how a blocking load joins an
                // asynchronous one already running. It also leaves `work` invalid, so the result
                // is taken once.
                p = e.work.get();
                if (!p->bytes) return error = p->error, nullptr;
                bytes = p->bytes;
            } else {
                auto read = std::make_shared<std::string>();
                if (!ReadBytes(loc, *read, error)) return nullptr;
                bytes = read;
            }
            auto loader = loaders.find(loc.type);
            if (loader == loaders.end() || !loader->second)
                return error = "no loader for " + std::string(AssetTypeName(loc.type)) + " assets", nullptr;
            AssetSource src{loc, *bytes, *owner};
            auto prepare = prepares.find(loc.type);
            // No worker has prepared the bytes, so it is done here, and the loader sees the same
            // input either way.
            if (!p && prepare != prepares.end() && prepare->second) p = RunPrepare(prepare->second, *bytes);
            if (p) {
                if (!p->value) return error = p->error, nullptr;
                src.prepared = std::move(p->value);
            }
            // A loader's exception ends as a failed load and does not escape into the frame loop.
            try {
                asset = loader->second(src, error);
            } catch (const std::exception& ex) {
                error = ex.what();
                asset = nullptr;
            }
            if (!asset && error.empty()) error = "the loader gave nothing";
        }
        // Stamps the asset with the key that first made the entry; a later request under another
        // key does not change it.
        if (asset) {
            asset->key_ = loc.key;
            asset->path_ = loc.path;
            asset->type_ = loc.type;
        }
        return asset;
    }

    static std::string Describe(const AssetLocation& loc) {
        return "\"" + loc.key + "\" (" + std::string(AssetTypeName(loc.type)) + ")";
    }

    // Loads an entry now; its waiters get the outcome. Returns false when it failed (the entry is
    // then gone).
    bool Complete(const std::string& id) {
        auto it = entries.find(id);
        // An entry already loaded counts as success, a missing one as failure.
        if (it == entries.end() || !it->second.loading) return it != entries.end();
        if (it->second.reading) {
            Debug::LogError("AssetStore: " + Describe(it->second.location) + " needs itself to load");
            return false;
        }
        std::erase(pending, id);
        std::string error;
        it->second.reading = true;
        auto asset = Read(it->second, error);
        it = entries.find(id);  // a loader may have loaded other assets meanwhile
        if (it == entries.end()) return false;
        Entry& e = it->second;
        e.loading = false;
        e.reading = false;
        // Taken out before anyone is told, because a callback may come back into the store and
        // change the entry.
        auto waiters = std::move(e.waiters);
        e.waiters.clear();
        if (!asset) {
            std::string message = "cannot load " + Describe(e.location) + ": " + error;
            Debug::LogError("AssetStore: " + message);
            // Erased before the waiters hear of it, so one that asks again starts a fresh load.
            entries.erase(it);
            for (auto& w : waiters) w.op->Fail(message);
            return false;
        }
        e.asset = asset;
        e.lastUse = ++useCounter;
        int refused = 0;
        for (auto& w : waiters) {
            if (!w.deliver(asset)) {
                ++refused;
                w.op->Fail("\"" + e.location.key + "\" is not of the type asked for");
            }
        }
        // Given back together after the loop, since dropping the last reference erases the entry
        // the loop still reads.
        if (refused) DropRefs(id, refused);
        return true;
    }

    // Erases the entry as soon as no reference is left. An unknown id is ignored.
    void DropRefs(const std::string& id, int n) {
        auto it = entries.find(id);
        if (it == entries.end()) return;
        it->second.refs -= n;
        if (it->second.refs <= 0) {
            // This has to come before the entry is erased: `id` may refer to the key inside that
            // entry and would dangle afterwards. Erasing an entry whose worker still runs waits
            // for the worker, because a future from std::async blocks when it is destroyed.
            std::erase(pending, id);
            entries.erase(it);
        }
    }

    // Called when an asynchronous handle is let go. A waiting request is withdrawn and a delivered
    // one gives its reference back. A failed one gives nothing back here, as its reference went
    // when it failed.
    void ReleaseOp(const std::string& id, uint64_t generation, AsyncOperationBase* op) {
        auto it = entries.find(id);
        if (it == entries.end() || it->second.generation != generation) return;
        Entry& e = it->second;
        if (op->status() == AsyncStatus::None) {
            auto w = std::find_if(e.waiters.begin(), e.waiters.end(),
                                  [op](const Waiter& x) { return x.op.get() == op; });
            if (w == e.waiters.end()) return;
            e.waiters.erase(w);
            DropRefs(id, 1);
        } else if (op->status() == AsyncStatus::Succeeded) {
            DropRefs(id, 1);
        }
    }

    // The entry for a location, made (as loading) when new.
    Entry& EntryFor(const AssetLocation& loc, const std::string& id) {
        auto it = entries.find(id);
        if (it != entries.end()) return it->second;
        // A new entry starts with no references; the caller adds its own.
        Entry& e = entries[id];
        e.location = loc;
        e.loading = true;
        e.generation = nextGeneration++;
        e.requestedFrame = Time::frameCount();
        pending.push_back(id);
        return e;
    }

    // The loaded entry the key was last found at, or null.
    Entry* Resolved(std::string_view key, AssetType type, const std::string** id = nullptr) {
        auto byType = resolved.find(type);
        if (byType == resolved.end()) return nullptr;
        auto k = byType->second.find(key);
        if (k == byType->second.end()) return nullptr;
        auto it = entries.find(k->second);
        // An entry still loading is treated as not found, so the caller takes the full path, which
        // can complete it.
        if (it == entries.end() || it->second.loading || !it->second.asset) return nullptr;
        if (id) *id = &it->first;
        return &it->second;
    }

    // Filled by blocking loads that are not limited to the built-in folder.
    void Remember(std::string_view key, AssetType type, const std::string& id) {
        auto& byKey = resolved[type];
        // The map compares with std::less<>, so a string_view is looked up without making a
        // string.
        auto k = byKey.find(key);
        if (k == byKey.end())
            byKey.emplace(std::string(key), id);
        else if (k->second != id)
            k->second = id;
    }

    // Each successful call adds one reference, which the caller has to give back. A load already
    // begun asynchronously is finished here, and its waiters get the outcome as well.
    std::shared_ptr<Asset> LoadNow(std::string_view key, AssetType type, bool builtinOnly) {
        // Built-in loads skip the remembered keys, since the same key may lead to a root folder or
        // bundle in an ordinary load.
        if (!builtinOnly)
            if (Entry* known = Resolved(key, type)) {
                ++known->refs;
                known->lastUse = ++useCounter;
                return known->asset;
            }
        std::string normal, error;
        if (!Normalize(key, normal, error)) {
            Debug::LogError("AssetStore: " + error);
            return nullptr;
        }
        auto loc = Find(normal, type, builtinOnly);
        if (!loc) {
            Debug::LogError("AssetStore: no " + std::string(AssetTypeName(type)) + " asset \"" + normal +
                            "\"");
            return nullptr;
        }
        std::string id = EntryId(*loc);
        Entry& e = EntryFor(*loc, id);
        // Taken before Complete, so that a waiter giving back its reference on delivery does not
        // erase the entry.
        ++e.refs;
        if (!Complete(id)) {
            // Still there only when it is the asset being read right now, which keeps its own count.
            if (auto left = entries.find(id); left != entries.end()) --left->second.refs;
            return nullptr;
        }
        // Looked up again because loaders and waiters ran in between and may have removed it.
        auto it = entries.find(id);
        if (it == entries.end()) return nullptr;
        it->second.lastUse = ++useCounter;
        if (!builtinOnly && it->second.asset) Remember(key, type, id);
        return it->second.asset;
    }

    // Finds the entries a key may mean when it is given back or counted. With a type, the location
    // the key leads to now is tried first, ordinary before built-in, and gives a single id.
    // Otherwise the entries are searched, the most recently used first in the result.
    std::vector<std::string> EntriesForKey(std::string_view key, AssetType type) {
        std::vector<std::string> out;
        std::string normal, error;
        if (!NormalizeKey(key, normal, error)) return out;
        if (type != AssetType::Any) {
            if (auto loc = Find(normal, type, false)) {
                std::string id = EntryId(*loc);
                if (entries.count(id)) out.push_back(id);
            }
            if (out.empty())
                if (auto loc = Find(normal, type, true)) {
                    std::string id = EntryId(*loc);
                    if (entries.count(id)) out.push_back(id);
                }
            if (!out.empty()) return out;
        }
        // Match by the asked key, so a key whose source has gone can still be released.
        std::string rel = StripPrefix(normal);
        std::string stem = SplitExtension(rel).stem;
        for (auto& [id, e] : entries) {
            if (type != AssetType::Any && e.location.type != type) continue;
            // With no type named, "UI/Shop" matches entries from "UI/Shop.png" and from
            // "UI/Shop.prefab.json", as both have that stem.
            if (StripPrefix(e.location.key) == rel || SplitExtension(e.location.path).stem == stem ||
                e.location.path == rel)
                out.push_back(id);
        }
        std::sort(out.begin(), out.end(), [&](const std::string& a, const std::string& b) {
            return entries[a].lastUse > entries[b].lastUse;
        });
        return out;
    }

    // One step per frame. Loads asked for in the current frame are left for a later one, so a
    // request made in frame 10 is first looked at in frame 11.
    void Tick() {
        int64_t frame = Time::frameCount();
        // Ids are copied out because Complete removes them from `pending`, which would upset the
        // loop over it.
        std::vector<std::string> due;
        for (const auto& id : pending) {
            auto it = entries.find(id);
            if (it == entries.end() || it->second.requestedFrame >= frame) continue;
            Entry& e = it->second;
            // Loads with a preparing step finish once their worker is done (in lock step, on the
            // frame after the one that started it).
            if (e.work.valid() ? WorkDone(e) : !StartWork(e)) due.push_back(id);
        }
        // Completions of this pass call back now: the request was made on an earlier frame.
        queue->SetImmediate(true);
        for (const auto& id : due) Complete(id);
        std::vector<Unload> finished;
        // Finished unloads leave the list before they are reported, since a callback may ask for
        // another unload and add to it.
        std::erase_if(unloads, [&](Unload& u) {
            if (u.frame >= frame) return false;
            finished.push_back(std::move(u));
            return true;
        });
        for (Unload& u : finished) u.op->Succeed(u.dropped);
        queue->SetImmediate(false);
        queue->Run(frame);
    }
};

// Created on first use.
AssetStore& AssetStore::Instance() {
    static AssetStore store;
    return store;
}

// Registers loaders for text, JSON and templates. Other types need RegisterLoader, and until then
// a load of such a type fails with "no loader". These three have no preparing step, so they load
// wholly on the main thread.
AssetStore::AssetStore() : impl_(std::make_shared<Impl>()) {
    impl_->owner = this;
    impl_->loaders[AssetType::Text] = [](const AssetSource& s, std::string&) -> std::shared_ptr<Asset> {
        return std::make_shared<TextAsset>(s.bytes);
    };
    impl_->loaders[AssetType::Json] = [](const AssetSource& s, std::string& error) -> std::shared_ptr<Asset> {
        // The parser throws on malformed text; catching it here puts the asset's path into the
        // message.
        try {
            return std::make_shared<JsonAsset>(nlohmann::json::parse(s.bytes));
        } catch (const nlohmann::json::exception& e) {
            error = s.location.path + ": not valid JSON (" + e.what() + ")";
            return nullptr;
        }
    };
    impl_->loaders[AssetType::Template] = [this](const AssetSource& s,
                                                 std::string& error) -> std::shared_ptr<Asset> {
        // The registry is asked for at each load, so one set after construction counts for the
        // templates loaded from then on.
        return ParsePrefab(s.bytes, s.location.path, componentRegistry(), error, &s.store);
    };
    bundles_ = std::make_unique<AssetBundles>(*this);
    // Removed by the destructor, so `this` is alive whenever the hook runs.
    hookId_ = Application::Instance().AddFrameHook(
        FramePhase::Update,
        [this] {
            bundles_->Poll();
            impl_->Tick();
        },
        -1000);
}

AssetStore::~AssetStore() {
    Application::Instance().RemoveFrameHook(hookId_);
    // This ends the bundles' alive token, so callbacks of downloads still running do nothing when
    // they arrive.
    bundles_.reset();
    // Loads still waiting end here; their handles read as failed.
    auto entries = std::move(impl_->entries);
    for (auto& [id, e] : entries)
        for (auto& w : e.waiters) w.op->Fail("the asset store closed");
    impl_->queue->Clear();
}

// Puts back an empty store with the default prefixes. The frame hook and the registered loaders
// stay. References obtained from bundles() end here, as the object is replaced.
void AssetStore::ResetForTests() {
    Impl& i = *impl_;
    i.resolved.clear();
    for (auto& [id, e] : i.entries)
        for (auto& w : e.waiters) w.op->Fail("the asset store was reset");
    // Taken out before they go: a template dying with them gives its assets back through the
    // store, which then finds no entry to walk instead of a map half torn down.
    {
        auto dying = std::move(i.entries);
        i.entries.clear();
    }
    i.pending.clear();
    for (auto& u : i.unloads) u.op->Fail("the asset store was reset");
    i.unloads.clear();
    i.queue->Clear();
    i.roots.clear();
    i.rootFolders.clear();
    i.bundles.clear();
    i.builtin.reset();
    i.builtinFolder.reset();
    i.builders.clear();
    i.prefixes = {"Assets/AssetBundles/", "Assets/"};
    i.registry = nullptr;
    bundles_ = std::make_unique<AssetBundles>(*this);
}

// Scans the folder at once. Earlier roots win over later ones for the same key.
void AssetStore::AddRoot(const std::string& folder) {
    impl_->resolved.clear();
    // Kept so that Refresh can scan the same folders again in the same order.
    impl_->rootFolders.push_back(folder);
    impl_->roots.push_back(ScanFolder(folder, AssetLocation::Source::Folder));
}

// Replaces the previous built-in folder; there is one at a time, searched after the other sources.
void AssetStore::SetBuiltinFolder(const std::string& folder) {
    impl_->resolved.clear();
    impl_->builtinFolder = folder;
    impl_->builtin = ScanFolder(folder, AssetLocation::Source::Builtin);
}

void AssetStore::AddKeyPrefix(std::string prefix) {
    impl_->resolved.clear();
    if (prefix.empty()) return;
    // The slash makes the prefix match whole segments: "Game" becomes "Game/", which leaves
    // "GameData/x" alone.
    if (prefix.back() != '/') prefix.push_back('/');
    impl_->prefixes.push_back(std::move(prefix));
    // Longer prefixes first, so "Assets/AssetBundles/" wins over "Assets/".
    std::stable_sort(impl_->prefixes.begin(), impl_->prefixes.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

// Picks up files added to or removed from the folders. Assets already loaded stay as they are, and
// mounted bundles are not touched.
void AssetStore::Refresh() {
    impl_->resolved.clear();
    impl_->roots.clear();
    for (const auto& f : impl_->rootFolders)
        impl_->roots.push_back(ScanFolder(f, AssetLocation::Source::Folder));
    if (impl_->builtinFolder)
        impl_->builtin = ScanFolder(*impl_->builtinFolder, AssetLocation::Source::Builtin);
}

// Just the pointer is kept, so the registry has to outlive its use here. Null returns to the
// shared instance.
void AssetStore::SetComponentRegistry(const ComponentRegistry* registry) {
    impl_->registry = registry;
}

const ComponentRegistry& AssetStore::componentRegistry() const {
    return impl_->registry ? *impl_->registry : ComponentRegistry::Instance();
}

// A key that finds nothing gives nullopt without a message; a refused key is logged as well.
std::optional<AssetLocation> AssetStore::Locate(std::string_view key, AssetType type) {
    std::string normal, error;
    if (!impl_->Normalize(key, normal, error)) {
        Debug::LogError("AssetStore: " + error);
        return std::nullopt;
    }
    return impl_->Find(normal, type, false);
}

bool AssetStore::RelativeKey(std::string_view key, std::string& rel, std::string& error) const {
    std::string normal;
    if (!impl_->Normalize(key, normal, error)) return false;
    rel = impl_->StripPrefix(normal);
    return true;
}

bool AssetStore::Exists(std::string_view key, AssetType type) {
    return Locate(key, type).has_value();
}

std::shared_ptr<Asset> AssetStore::Load(std::string_view key, AssetType type) {
    return impl_->LoadNow(key, type, false);
}

std::shared_ptr<Asset> AssetStore::LoadBuiltin(std::string_view path, AssetType type) {
    return impl_->LoadNow(path, type, true);
}

// Any asset type is accepted here, so the deliver function always returns true.
AssetHandle<Asset> AssetStore::LoadAsync(std::string_view key, AssetType type) {
    auto op = std::make_shared<AsyncOperation<std::shared_ptr<Asset>>>(callbackQueue());
    StartAsync(key, type, op, [op](const std::shared_ptr<Asset>& a) { return op->Succeed(a), true; });
    return AssetHandle<Asset>(op);
}

// Shared by the asynchronous loads. `op` gets the outcome through `deliver`, or fails here when
// the key is refused or finds nothing.
void AssetStore::StartAsync(std::string_view key, AssetType type,
                            const std::shared_ptr<AsyncOperationBase>& op, Deliver deliver) {
    std::string normal, error;
    if (!impl_->Normalize(key, normal, error)) {
        Debug::LogError("AssetStore: " + error);
        op->Fail(error);
        return;
    }
    auto loc = impl_->Find(normal, type, false);
    if (!loc) {
        error = "no " + std::string(AssetTypeName(type)) + " asset \"" + normal + "\"";
        Debug::LogError("AssetStore: " + error);
        op->Fail(error);
        return;
    }
    std::string id = Impl::EntryId(*loc);
    Impl::Entry& e = impl_->EntryFor(*loc, id);
    ++e.refs;
    std::weak_ptr<Impl> weak = impl_;
    uint64_t generation = e.generation;
    // A raw pointer, because the operation owns the callback that holds it and a shared one would
    // keep it alive for good.
    AsyncOperationBase* raw = op.get();
    op->onRelease = [weak, id, generation, raw] {
        if (auto impl = weak.lock()) impl->ReleaseOp(id, generation, raw);
    };
    // Already loaded: the request is answered now and does not join the waiters.
    if (!e.loading) {
        e.lastUse = ++impl_->useCounter;
        // ReleaseOp gives back nothing for a failed operation, so the reference is dropped here.
        if (!deliver(e.asset)) {
            op->Fail("\"" + normal + "\" is not of the type asked for");
            impl_->DropRefs(id, 1);
        }
        return;
    }
    e.waiters.push_back({op, std::move(deliver)});
    // Lets a caller that cannot wait for Tick complete the load on the spot.
    op->finishNow = [weak, id] {
        if (auto impl = weak.lock()) impl->Complete(id);
    };
}

// Gives back one reference. The remembered entry is the quick way; otherwise the most recently
// used loaded entry the key may mean is taken. A key that matches nothing is ignored.
void AssetStore::Release(std::string_view key, AssetType type) {
    const std::string* known = nullptr;
    if (impl_->Resolved(key, type, &known)) {
        impl_->DropRefs(*known, 1);
        return;
    }
    auto ids = impl_->EntriesForKey(key, type);
    for (const auto& id : ids) {
        if (impl_->entries.at(id).loading) continue;  // its own handles give it back
        impl_->DropRefs(id, 1);
        return;
    }
}

// For callers that hold the value but not the key. Compares addresses over the entries and ignores
// an unknown one.
void AssetStore::ReleaseObject(const void* value) {
    if (!value) return;
    for (auto& [id, e] : impl_->entries) {
        if (e.asset && e.asset->value() == value) {
            impl_->DropRefs(id, 1);
            // Returns at once, because the erased entry may be the one the loop stands on.
            return;
        }
    }
}

// The function returned holds the store weakly and may be called after the store has closed.
std::function<void(const std::shared_ptr<Asset>&)> AssetStore::Releaser() const {
    std::weak_ptr<Impl> weak = impl_;
    return [weak](const std::shared_ptr<Asset>& asset) {
        auto impl = weak.lock();
        if (!impl || !asset) return;
        for (auto& [id, e] : impl->entries) {
            if (e.asset == asset) {
                impl->DropRefs(id, 1);
                return;
            }
        }
    };
}

// The load added a reference before the type was found to be wrong; it goes back here. `a` must
// not be null.
void AssetStore::ReleaseWrongType(const std::shared_ptr<Asset>& a) {
    Debug::LogError("AssetStore: \"" + a->key() + "\" is not of the type asked for");
    ReleaseObject(a->value());
}

// Drops loaded entries whatever their count. An asset someone still holds lives on through its
// shared pointer, but a later load of its key makes a new one. Entries still loading stay for
// their waiters.
void AssetStore::ReleaseAll() {
    impl_->resolved.clear();
    for (auto it = impl_->entries.begin(); it != impl_->entries.end();) {
        if (it->second.loading)
            ++it;
        else
            it = impl_->entries.erase(it);
    }
}

// The entries go now, but the handle completes later: asked for in frame 10, it reports the number
// dropped in the tick of frame 11.
AsyncHandle<int> AssetStore::UnloadUnusedAssets() {
    int dropped = 0;
    for (auto it = impl_->entries.begin(); it != impl_->entries.end();) {
        if (!it->second.loading && it->second.refs <= 0) {
            // Before the entry is erased, since it->first goes with it.
            std::erase(impl_->pending, it->first);
            it = impl_->entries.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    auto op = std::make_shared<AsyncOperation<int>>(callbackQueue());
    impl_->unloads.push_back({op, Time::frameCount(), dropped});
    return AsyncHandle<int>(op);
}

// Where a key matches several entries, the count is that of the most recently used one; 0 when
// there is none.
int AssetStore::RefCount(std::string_view key, AssetType type) {
    auto ids = impl_->EntriesForKey(key, type);
    return ids.empty() ? 0 : impl_->entries.at(ids.front()).refs;
}

// A null builder removes the registration. "Assets/UI/Shop.prefab" is stored as "UI/Shop", without
// prefix and extension, the form Find looks up. Templates already loaded are not rebuilt.
void AssetStore::RegisterTemplate(std::string_view key, TemplateBuilder builder) {
    impl_->resolved.clear();
    std::string normal, error;
    if (!impl_->Normalize(key, normal, error)) {
        Debug::LogError("AssetStore: template not registered: " + error);
        return;
    }
    std::string canonical = CanonicalBuilderKey(impl_->StripPrefix(normal));
    if (builder)
        impl_->builders[canonical] = std::move(builder);
    else
        impl_->builders.erase(canonical);
}

// The keys come in their stored form and in sorted order, as the map keeps them.
std::vector<std::string> AssetStore::RegisteredTemplateKeys() const {
    std::vector<std::string> keys;
    keys.reserve(impl_->builders.size());
    for (const auto& [key, builder] : impl_->builders) keys.push_back(key);
    return keys;
}

// `prepare` runs on a worker for asynchronous loads, so it must not use main-thread state. Leaving
// it empty also removes an earlier one for the type, and the whole load then happens on the main
// thread.
void AssetStore::RegisterLoader(AssetType type, AssetLoader loader, AssetPrepare prepare) {
    impl_->resolved.clear();
    impl_->loaders[type] = std::move(loader);
    impl_->prepares[type] = std::move(prepare);
}

AssetBundles& AssetStore::bundles() {
    return *bundles_;
}

// Replaces a bundle mounted under the same name. `archive` must not be null. The new bundle is
// searched after those already mounted.
void AssetStore::MountBundle(const std::string& name, std::shared_ptr<BundleArchive> archive) {
    UnmountBundle(name);
    SourceIndex index;
    index.kind = AssetLocation::Source::Bundle;
    index.label = name;
    index.archive = std::move(archive);
    for (const auto& entry : index.archive->entries()) {
        IndexedFile f;
        f.path = entry.path;
        // Points into the archive's own list, which must not change while the bundle is mounted.
        f.entry = &entry;
        index.Add(std::move(f));
    }
    impl_->bundles.push_back(std::move(index));
}

// Stops new lookups from finding the bundle. Assets already loaded from it stay until their
// references are given back.
void AssetStore::UnmountBundle(const std::string& name) {
    impl_->resolved.clear();
    std::erase_if(impl_->bundles, [&](const SourceIndex& s) { return s.label == name; });
}

bool AssetStore::IsMounted(const std::string& name) const {
    return std::any_of(impl_->bundles.begin(), impl_->bundles.end(),
                       [&](const SourceIndex& s) { return s.label == name; });
}

// Weak, so that an operation which outlives the store does not keep the queue alive.
std::weak_ptr<detail::CallbackQueue> AssetStore::callbackQueue() const {
    return impl_->queue;
}

}  // namespace engine
