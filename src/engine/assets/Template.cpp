/*
 * Builds object trees from a builder function, a parsed JSON prefab or a live object, always under
 * a Staging object that Place then swaps for the real parent. A prefab goes through PrefabParser
 * into PrefabNode data, and PrefabTemplate makes objects from that data on each build. Prefabs and
 * clones both work in two passes: first every object and component is made, then references are
 * set, because a reference may point at something made later. DumpObject goes the other way and
 * writes a live tree as prefab JSON.
 */
#include "engine/assets/Template.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/assets/AssetKey.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/FieldIO.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {

// ParseNode and BuildNode recurse once per level, so this bounds their stack use. The root is
// depth 0 and depth 64 still passes.
constexpr int kMaxDepth = 64;
// Counted over the whole prefab, not per parent: node 20000 passes and node 20001 fails.
constexpr int kMaxNodes = 20000;

// An inactive root object that holds a tree while it is put together.
class Staging {
public:
    // Made inactive before anything is put under it, so components added to a half-built tree do
    // not wake up.
    Staging() : go_(GameObject::Create("Staging")) { go_->SetActive(false); }
    ~Staging() {
        // A tree that Place did not move out is still a child here and is destroyed along with
        // this object.
        if (GameObject* go = go_.get()) DestroyImmediate(go);
    }
    // A copy would destroy the same staging object a second time.
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;
    Transform* transform() const { return go_->transform(); }

private:
    Ref<GameObject> go_;
};

// Takes a finished tree out of staging and returns it, or null when there is none. It must run
// while the Staging object is alive, and with worldPositionStays the placement the tree has under
// staging is what is kept.
GameObject* Place(GameObject* root, Transform* staging, Transform* parent, bool worldPositionStays) {
    if (!root) return nullptr;
    if (root->transform()->parent() != staging) return root;  // a builder that placed it itself
    root->transform()->SetParent(parent, worldPositionStays);
    // SetParent reports no result here, so a parent that is still the staging object is the sign
    // that the move was refused.
    if (root->transform()->parent() == staging) {
        // The parent is being destroyed; the tree goes with the staging object.
        Debug::LogError("Instantiate: \"" + root->name() + "\" cannot go under a parent being destroyed");
        return nullptr;
    }
    return root;
}

class BuilderTemplate final : public Template {
public:
    explicit BuilderTemplate(TemplateBuilder b) : builder_(std::move(b)) {}

protected:
    GameObject* Build(Transform* staging) const override { return builder_(staging); }

private:
    TemplateBuilder builder_;
};

// One entry of a node's "components" list, checked against the registry but with its field values
// still unread.
struct PrefabComponent {
    std::string type;
    nlohmann::json fields;
    // Unset when the prefab does not say, and then the component keeps the state it was created
    // with.
    std::optional<bool> enabled;
};

// The parsed form of one JSON node. Optional members keep a missing key apart from a given value,
// so BuildNode touches only what the prefab sets.
struct PrefabNode {
    std::string name;
    std::string path;  // from the prefab's root, "" for the root itself
    bool active = true;
    std::optional<std::string> tag;
    int layer = 0;
    std::optional<Vector3> position, rotation, scale;
    // Kept as raw JSON because its fields can only be read into a live transform. Its presence
    // also makes BuildNode create a RectTransform in place of the plain one.
    std::optional<nlohmann::json> rect;
    std::vector<PrefabComponent> components;
    std::vector<PrefabNode> children;
};

// For messages only: root "Panel" with path "Row/Icon" gives "Panel/Row/Icon", while an empty path
// gives "Panel".
std::string NodeLabel(const std::string& rootName, const std::string& path) {
    return path.empty() ? rootName : rootName + "/" + path;
}

// Accepts exactly three numbers, whole or fractional. 3e38 passes, 1e39 gives nullopt, and the
// negated comparison turns NaN away as well.
std::optional<Vector3> ReadVector3(const nlohmann::json& j) {
    if (!j.is_array() || j.size() != 3) return std::nullopt;
    float v[3];
    for (size_t i = 0; i < 3; ++i) {
        // Beyond a float's range the value would turn infinite.
        if (!j[i].is_number() || !(std::fabs(j[i].get<double>()) <= double(std::numeric_limits<float>::max())))
            return std::nullopt;
        v[i] = static_cast<float>(j[i].get<double>());
    }
    return Vector3(v[0], v[1], v[2]);
}

// Walks the JSON once and stops at the first problem, with the message left in `error`. It keeps
// references to the source name and the registry, so both must outlive it. An instance serves one
// prefab, since the node count and the root name are never reset.
class PrefabParser {
public:
    PrefabParser(const std::string& source, const ComponentRegistry& registry)
        : source_(source), registry_(registry) {}
    std::string error;

    bool ParseNode(const nlohmann::json& j, const std::string& parentPath, int depth, PrefabNode& out) {
        // Counted before the node is looked at, so malformed nodes use up the limit too. Failures
        // up to the name check are reported at the parent, as this node has no path yet.
        if (++count_ > kMaxNodes) return Fail(parentPath, "more than 20000 nodes");
        if (depth > kMaxDepth) return Fail(parentPath, "nodes nested deeper than 64");
        if (!j.is_object()) return Fail(parentPath, "a node must be a JSON object");
        // Looked up ahead of the loop over the keys because the messages and the children's paths
        // are built from it.
        auto name = j.find("name");
        if (name == j.end() || !name->is_string() || name->get<std::string>().empty())
            return Fail(parentPath, "a node needs a non-empty \"name\"");
        out.name = name->get<std::string>();
        if (depth == 0) {
            rootName_ = out.name;
            out.path.clear();
        } else {
            // The root's name stays out of paths: under root "Panel", child "Row" has path "Row"
            // and its child "Icon" has "Row/Icon". References in the prefab are looked up by these
            // strings.
            out.path = parentPath.empty() ? out.name : parentPath + "/" + out.name;
        }
        const std::string& at = out.path;
        for (const auto& item : j.items()) {
            const std::string& k = item.key();
            const auto& v = item.value();
            if (k == "name") continue;
            if (k == "active") {
                if (!v.is_boolean()) return Fail(at, "\"active\" must be true or false");
                out.active = v.get<bool>();
            } else if (k == "tag") {
                if (!v.is_string()) return Fail(at, "\"tag\" must be a string");
                out.tag = v.get<std::string>();
            } else if (k == "layer") {
                // Unsigned values are compared as uint64_t, since one above the int64_t range
                // would turn negative if read as signed. 2147483647 passes, 2147483648 fails, and
                // 1.0 fails because it is not stored as an integer.
                if (!v.is_number_integer() ||
                    (v.is_number_unsigned() ? v.get<uint64_t>() > uint64_t(INT32_MAX)
                                            : v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX))
                    return Fail(at, "\"layer\" must be an integer");
                out.layer = v.get<int>();
            } else if (k == "position" || k == "rotation" || k == "scale") {
                auto vec = ReadVector3(v);
                if (!vec) return Fail(at, "\"" + k + "\" must be [x, y, z]");
                (k == "position" ? out.position : k == "rotation" ? out.rotation : out.scale) = vec;
            } else if (k == "rect") {
                if (!v.is_object()) return Fail(at, "\"rect\" must be an object");
                if (!registry_.Find("RectTransform"))
                    return Fail(at, "\"rect\" needs a registered RectTransform");
                out.rect = v;
            } else if (k == "components") {
                if (!v.is_array()) return Fail(at, "\"components\" must be a list");
                for (const auto& c : v)
                    if (!ParseComponent(c, at, out)) return false;
            } else if (k == "children") {
                if (!v.is_array()) return Fail(at, "\"children\" must be a list");
                for (const auto& c : v) {
                    // The child is appended first and filled in place. The reference from back()
                    // stays valid because this list grows again only after the recursive call has
                    // returned.
                    out.children.emplace_back();
                    if (!ParseNode(c, out.path, depth + 1, out.children.back())) return false;
                }
            } else {
                // An unknown key is an error, so a misspelt "childern" is reported instead of
                // silently losing a subtree.
                return Fail(at, "unknown node key \"" + k + "\"");
            }
        }
        return true;
    }

    bool Fail(const std::string& path, const std::string& what) {
        // The first message wins. Returning false lets callers write "return Fail(...)" and
        // unwinds the recursion.
        if (error.empty()) error = source_ + ": node \"" + NodeLabel(rootName_, path) + "\": " + what;
        return false;
    }
    const std::string& rootName() const { return rootName_; }

private:
    // Appends to the node only after the whole entry has passed, so a rejected component leaves no
    // partial record.
    bool ParseComponent(const nlohmann::json& c, const std::string& at, PrefabNode& node) {
        if (!c.is_object()) return Fail(at, "a component must be a JSON object");
        auto type = c.find("type");
        if (type == c.end() || !type->is_string()) return Fail(at, "a component needs a \"type\"");
        PrefabComponent pc;
        pc.type = type->get<std::string>();
        const auto* entry = registry_.Find(pc.type);
        if (!entry) return Fail(at, "unknown component \"" + pc.type + "\"");
        // An object gets its transform when it is created, so a transform can't be added as one
        // more component.
        if (entry->isTransform) return Fail(at, "\"" + pc.type + "\" is a transform; use \"rect\"");
        if (!entry->add) return Fail(at, "\"" + pc.type + "\" is a base class and cannot be added");
        // Starts as an empty object so that a component without "fields" still hands
        // ReadFieldsFromJson an object and not a JSON null.
        pc.fields = nlohmann::json::object();
        for (const auto& item : c.items()) {
            if (item.key() == "type") continue;
            if (item.key() == "fields") {
                if (!item.value().is_object())
                    return Fail(at, "component \"" + pc.type + "\": \"fields\" must be an object");
                pc.fields = item.value();
            } else if (item.key() == "enabled") {
                if (!item.value().is_boolean())
                    return Fail(at, "component \"" + pc.type + "\": \"enabled\" must be true or false");
                pc.enabled = item.value().get<bool>();
            } else {
                return Fail(at, "component \"" + pc.type + "\": unknown key \"" + item.key() + "\"");
            }
        }
        node.components.push_back(std::move(pc));
        return true;
    }

    const std::string& source_;
    const ComponentRegistry& registry_;
    std::string rootName_;
    int count_ = 0;
};

// Keeps the parsed nodes and makes a new tree from them on each build. The expected order is
// construction, one BuildChecked that loads the assets, DoneLoading, and then any number of Build
// calls.
class PrefabTemplate final : public Template {
public:
    PrefabTemplate(PrefabNode root, std::string source, const ComponentRegistry& registry, AssetStore* store)
        : root_(std::move(root)), source_(std::move(source)), registry_(registry), store_(store) {
        // Taken now because DoneLoading clears store_, while the destructor still has to give the
        // loaded assets back.
        if (store) release_ = store->Releaser();
    }
    ~PrefabTemplate() override {
        if (release_)
            for (auto& [key, asset] : assets_) release_(asset);
    }
    // Every asset is loaded by the trial build; later builds use what it loaded.
    void DoneLoading() { store_ = nullptr; }

    // Makes the tree; on failure destroys what was made and reports the node at fault.
    GameObject* BuildChecked(Transform* staging, std::string& error) const {
        BuildState state;
        GameObject* root = BuildNode(root_, staging, state, error);
        if (root && error.empty()) {
            // Runs after the last node exists, so a component may refer to a node that comes later
            // in the prefab.
            for (auto& p : state.refs) {
                auto resolve = [&](const nlohmann::json& spec, const std::type_info& type, std::string& why) {
                    return Resolve(spec, type, state, why);
                };
                std::string why;
                if (!ApplyRefs(*p.component, p.refs, resolve, why)) {
                    error = Where(p.path) + "component \"" + p.type + "\": " + why;
                    break;
                }
            }
        }
        // The text decides, not the pointer: BuildNode can return a root whose tree is only partly
        // made, and that root is destroyed here.
        if (!error.empty()) {
            if (root) DestroyImmediate(root);
            return nullptr;
        }
        return root;
    }

protected:
    GameObject* Build(Transform* staging) const override {
        std::string error;
        GameObject* root = BuildChecked(staging, error);
        if (!root) Debug::LogError("Instantiate: " + error);
        return root;
    }

private:
    // The references of one component that wait for the whole tree, with the path and type name
    // needed for a message if one fails.
    struct Refs {
        Component* component;
        std::string path;
        std::string type;
        std::vector<PendingRef> refs;
    };
    struct BuildState {
        // The pointers are used only while the tree is being built; the map goes away with the
        // BuildState.
        std::unordered_map<std::string, GameObject*> byPath;
        std::vector<Refs> refs;
    };

    std::string Where(const std::string& path) const {
        return source_ + ": node \"" + NodeLabel(root_.name, path) + "\": ";
    }

    // Returns null only when this node's object was not created. A later failure sets `error` and
    // still returns the object, so that the caller can destroy what exists.
    GameObject* BuildNode(const PrefabNode& n, Transform* parent, BuildState& state,
                          std::string& error) const {
        std::unique_ptr<Transform> transform;
        if (n.rect) {
            const auto* rt = registry_.Find("RectTransform");
            if (!rt || !rt->isTransform) {
                error = Where(n.path) + "\"rect\" needs a registered RectTransform";
                return nullptr;
            }
            transform = rt->makeTransform();
        }
        GameObject* go = GameObject::Create(n.name, parent, std::move(transform));
        // emplace keeps the first entry, so when two siblings share a name, references by that
        // path reach the one listed first.
        state.byPath.emplace(n.path, go);
        if (n.tag) go->SetTag(*n.tag);
        go->SetLayer(n.layer);
        Transform* t = go->transform();
        if (n.rotation) t->SetLocalEulerAngles(*n.rotation);
        if (n.scale) t->SetLocalScale(*n.scale);
        if (n.position) t->SetLocalPosition(*n.position);
        if (n.rect) {
            // The transform's own references are queued like those of a component, under the type
            // name "RectTransform" for messages.
            Refs r{t, n.path, "RectTransform", {}};
            std::string why;
            if (!ReadFieldsFromJson(*t, *n.rect, r.refs, why)) {
                error = Where(n.path) + "rect: " + why;
                return go;
            }
            if (!r.refs.empty()) state.refs.push_back(std::move(r));
        }
        go->SetActive(n.active);
        for (const auto& pc : n.components) {
            const auto* entry = registry_.Find(pc.type);
            if (!entry || !entry->add) {
                error = Where(n.path) + "unknown component \"" + pc.type + "\"";
                return go;
            }
            Component* c = entry->add(go);
            Refs r{c, n.path, pc.type, {}};
            std::string why;
            if (!ReadFieldsFromJson(*c, pc.fields, r.refs, why)) {
                error = Where(n.path) + "component \"" + pc.type + "\": " + why;
                return go;
            }
            // On a component that is not a Behaviour, "enabled" is accepted and has no effect.
            if (pc.enabled) {
                if (auto* b = dynamic_cast<Behaviour*>(c)) b->SetEnabled(*pc.enabled);
            }
            if (!r.refs.empty()) state.refs.push_back(std::move(r));
        }
        for (const auto& child : n.children) {
            // The returned pointer isn't needed, as the child already hangs under t; `error` tells
            // whether to go on.
            BuildNode(child, t, state, error);
            if (!error.empty()) return go;
        }
        return go;
    }

    // Turns one reference from the JSON into a live object. Null with `why` left empty is a
    // deliberate JSON null; null with `why` filled is a failure.
    Object* Resolve(const nlohmann::json& spec, const std::type_info& type, const BuildState& state,
                    std::string& why) const {
        if (spec.is_null()) return nullptr;
        if (spec.is_object() && spec.contains("asset")) return ResolveAsset(spec, why);
        std::string path;
        std::string component;
        if (spec.is_string()) {
            path = spec.get<std::string>();
        } else if (spec.is_object() && spec.contains("path") && spec["path"].is_string()) {
            path = spec["path"].get<std::string>();
            for (const auto& item : spec.items()) {
                if (item.key() == "path") continue;
                if (item.key() != "component" || !item.value().is_string()) {
                    why = "a reference is \"path\" or {\"path\": ..., \"component\": ...}";
                    return nullptr;
                }
                component = item.value().get<std::string>();
            }
        } else {
            why = "a reference is \"path\" or {\"path\": ..., \"component\": ...}";
            return nullptr;
        }
        // "." stands for the root, whose own path is empty.
        if (path == ".") path.clear();
        auto it = state.byPath.find(path);
        if (it == state.byPath.end()) {
            why = "no node \"" + path + "\" in this prefab";
            return nullptr;
        }
        GameObject* go = it->second;
        const ComponentRegistry::Entry* entry = nullptr;
        // A named component decides what is returned, whatever the field's type. Without one, a
        // GameObject or Object field gets the node's object itself, and another type is looked up
        // in the registry to find the component wanted.
        if (!component.empty()) {
            entry = registry_.Find(component);
            if (!entry) {
                why = "unknown component \"" + component + "\"";
                return nullptr;
            }
        } else if (type == typeid(GameObject) || type == typeid(Object)) {
            return go;
        } else {
            entry = registry_.Find(type);
            if (!entry) {
                why = "name the \"component\" the reference points at";
                return nullptr;
            }
        }
        Component* c = entry->get(go);
        if (!c) why = "node \"" + path + "\" has no " + entry->name;
        return c;
    }

    // Finds an asset by type and key, loading it only on the first request. Without a "type" the
    // request is for AssetType::Any.
    Object* ResolveAsset(const nlohmann::json& spec, std::string& why) const {
        AssetType type = AssetType::Any;
        for (const auto& item : spec.items()) {
            bool ok = item.value().is_string();
            // Fills `type` as it checks, so an unknown type name falls into the same error as a
            // wrong key or a value that is not a string.
            if (ok && item.key() == "type") ok = AssetTypeFromName(item.value().get<std::string>(), type);
            if (!ok || (item.key() != "asset" && item.key() != "type")) {
                why = "an asset reference is {\"asset\": key, \"type\": type name}";
                return nullptr;
            }
        }
        std::string key = spec["asset"].get<std::string>();
        // The type is part of the id, so one key asked for under two types gives two entries. The
        // newline keeps the two parts apart.
        std::string id = std::string(AssetTypeName(type)) + "\n" + key;
        auto it = assets_.find(id);
        if (it == assets_.end()) {
            // Once DoneLoading has cleared store_, an asset that the trial build did not load is
            // reported as an error and not fetched.
            std::shared_ptr<Asset> asset = store_ ? store_->Load(key, type) : nullptr;
            if (!asset) {
                why = "cannot load asset \"" + key + "\"";
                return nullptr;
            }
            it = assets_.emplace(id, std::move(asset)).first;
        }
        Object* object = it->second->object();
        if (!object) why = "asset \"" + key + "\" is not an object";
        return object;
    }

    PrefabNode root_;
    std::string source_;
    // Held by reference and used on every build, so the registry must outlive the template.
    const ComponentRegistry& registry_;
    AssetStore* store_;
    std::function<void(const std::shared_ptr<Asset>&)> release_;
    // Mutable because the const build functions fill it. The shared pointers keep the assets alive
    // until the destructor passes them to release_.
    mutable std::map<std::string, std::shared_ptr<Asset>> assets_;
};

// Makes the bare copies of src and its subtree, without component fields. cloneOf maps each
// original to its copy so references can be redirected later, and pairs lists which component is
// to be copied onto which. `made` receives the new root.
void CollectClones(const GameObject* src, Transform* parent, const ComponentRegistry& registry,
                   std::unordered_map<const Object*, Object*>& cloneOf,
                   std::vector<std::pair<Component*, Component*>>& pairs, GameObject*& made) {
    const Transform* st = src->transform();
    std::unique_ptr<Transform> transform;
    // The exact type is compared, because a derived transform has to be created by its own
    // registry entry. If there is none, an error is logged and the clone is made without a special
    // transform.
    if (typeid(*st) != typeid(Transform)) {
        const auto* entry = registry.Find(typeid(*st));
        if (entry && entry->isTransform)
            transform = entry->makeTransform();
        else
            Debug::LogError("Instantiate: \"" + src->name() + "\" has a transform of an unregistered type");
    }
    GameObject* go = GameObject::Create(src->name(), parent, std::move(transform));
    made = go;
    go->SetTag(src->tag());
    go->SetLayer(src->layer());
    Transform* t = go->transform();
    t->SetLocalRotation(st->localRotation());
    t->SetLocalScale(st->localScale());
    t->SetLocalPosition(st->localPosition());
    cloneOf[src] = go;
    cloneOf[st] = t;
    // Fields are copied only between transforms of the same exact type; after the fallback above,
    // just the placement carries over.
    if (typeid(*t) == typeid(*st)) pairs.emplace_back(const_cast<Transform*>(st), t);
    go->SetActive(src->activeSelf());
    for (Component* c : src->AllComponents()) {
        if (c == st) continue;
        const auto* entry = registry.Find(typeid(*c));
        if (!entry || !entry->add) {
            Debug::LogError("Instantiate: component of \"" + src->name() + "\" has an unregistered type (" +
                            typeid(*c).name() + "); left out of the clone");
            // It enters neither cloneOf nor pairs, so the later copying steps never see it.
            continue;
        }
        Component* copy = entry->add(go);
        cloneOf[c] = copy;
        pairs.emplace_back(c, copy);
        // The cast relies on the registry entry for a type adding exactly that type: c is a
        // Behaviour, so its copy is one too.
        if (auto* b = dynamic_cast<Behaviour*>(c)) static_cast<Behaviour*>(copy)->SetEnabled(b->enabled());
    }
    for (int i = 0; i < st->childCount(); ++i) {
        GameObject* child = nullptr;
        CollectClones(st->GetChild(i)->gameObject(), t, registry, cloneOf, pairs, child);
    }
}

// Joins names upwards until root is reached, giving "Row/Icon" for Icon in Row and an empty path
// for root itself. The caller makes sure that go lies under root; otherwise the walk would run to
// the top of its tree.
std::string PathInTree(const GameObject* root, const GameObject* go) {
    std::string path;
    for (const Transform* t = go->transform(); t && t->gameObject() != root; t = t->parent())
        path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
    return path;
}

// Writes only what differs from a default, so a plain object comes out as just its name. `root`
// passes unchanged through the recursion.
nlohmann::json DumpNode(const GameObject* go, const GameObject* root, const ComponentRegistry& registry,
                        const RefWriter& writer) {
    nlohmann::json node;
    node["name"] = go->name();
    if (!go->activeSelf()) node["active"] = false;
    if (go->tag() != "Untagged") node["tag"] = go->tag();
    if (go->layer() != 0) node["layer"] = go->layer();
    Transform* t = go->transform();
    auto vec = [](Vector3 v) { return nlohmann::json::array({v.x, v.y, v.z}); };
    if (t->localPosition() != Vector3::zero()) node["position"] = vec(t->localPosition());
    if (t->localEulerAngles() != Vector3::zero()) node["rotation"] = vec(t->localEulerAngles());
    if (t->localScale() != Vector3::one()) node["scale"] = vec(t->localScale());
    if (typeid(*t) != typeid(Transform)) node["rect"] = WriteFieldsToJson(*t, writer);
    nlohmann::json components = nlohmann::json::array();
    for (Component* c : go->AllComponents()) {
        if (c == t) continue;
        nlohmann::json jc;
        std::string name = registry.NameOf(*c);
        // An unregistered component is still listed, under its raw C++ type name.
        jc["type"] = name.empty() ? std::string(typeid(*c).name()) : name;
        if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->enabled()) jc["enabled"] = false;
        auto fields = WriteFieldsToJson(*c, writer);
        if (!fields.empty()) jc["fields"] = std::move(fields);
        components.push_back(std::move(jc));
    }
    if (!components.empty()) node["components"] = std::move(components);
    nlohmann::json children = nlohmann::json::array();
    for (int i = 0; i < t->childCount(); ++i)
        children.push_back(DumpNode(t->GetChild(i)->gameObject(), root, registry, writer));
    if (!children.empty()) node["children"] = std::move(children);
    return node;
}

}  // namespace

// The tree is complete before Place runs, since Build is evaluated as its argument. The staging
// object is destroyed on return, after the move.
GameObject* Template::Instantiate(Transform* parent, bool worldPositionStays) const {
    Staging staging;
    return Place(Build(staging.transform()), staging.transform(), parent, worldPositionStays);
}

std::shared_ptr<Template> MakeBuilderTemplate(TemplateBuilder builder) {
    // An empty std::function would throw when called, so it is turned away here and not at the
    // first Instantiate.
    if (!builder) return nullptr;
    return std::make_shared<BuilderTemplate>(std::move(builder));
}

std::shared_ptr<Template> ParsePrefab(const std::string& text, const std::string& source,
                                      const ComponentRegistry& registry, std::string& error,
                                      AssetStore* store) {
    // The false argument turns off parse exceptions; bad text gives a discarded value instead.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        error = source + ": not valid JSON";
        return nullptr;
    }
    PrefabParser parser(source, registry);
    PrefabNode root;
    if (!parser.ParseNode(j, "", 0, root)) {
        error = parser.error;
        return nullptr;
    }
    auto t = std::make_shared<PrefabTemplate>(std::move(root), source, registry, store);
    // One trial build catches bad field values and references now rather than at first use.
    Staging staging;
    GameObject* trial = t->BuildChecked(staging.transform(), error);
    // Called whether or not the trial succeeded. From here on the template uses the assets it
    // holds and no longer touches the store.
    t->DoneLoading();
    // Dropping t here runs its destructor, which releases any assets that the failed trial had
    // loaded.
    if (!trial) return nullptr;
    DestroyImmediate(trial);
    return t;
}

GameObject* Instantiate(const Template& t, Transform* parent, bool worldPositionStays) {
    return t.Instantiate(parent, worldPositionStays);
}

// Clones in steps that must keep their order: make all objects, copy all fields, copy the
// remaining state, then place the root. When the caller passes cloneOf, it receives the map from
// originals to copies.
GameObject* CloneTree(const GameObject* original, Transform* parent, bool worldPositionStays,
                      std::unordered_map<const Object*, Object*>* cloneOf) {
    if (!original) return nullptr;
    const auto& registry = ComponentRegistry::Instance();
    std::unordered_map<const Object*, Object*> local;
    auto& map = cloneOf ? *cloneOf : local;
    std::vector<std::pair<Component*, Component*>> pairs;
    Staging staging;
    GameObject* root = nullptr;
    CollectClones(original, staging.transform(), registry, map, pairs, root);
    for (auto& [from, to] : pairs) CopyFields(*from, *to, map);
    // A second loop, so that each CopyClonedState runs when the fields of the whole tree have been
    // copied.
    for (auto& [from, to] : pairs) to->CopyClonedState(*from);
    // Turns the original's local placement into its world placement. With a parent at x = 10 and a
    // local x of 1, the clone gets x = 11 under staging, and Place keeps that; without this step
    // it would end up at world x = 1.
    if (worldPositionStays) {
        // The staging object sits at the origin, so local placement there is world placement.
        const Transform* st = original->transform();
        Transform* t = root->transform();
        t->SetLocalRotation(st->rotation());
        t->SetLocalScale(st->lossyScale());
        t->SetLocalPosition(st->position());
    }
    return Place(root, staging.transform(), parent, worldPositionStays);
}

GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    return CloneTree(original, parent, worldPositionStays, nullptr);
}

nlohmann::json DumpObject(const GameObject* root, const ComponentRegistry& registry) {
    if (!root) return nullptr;
    // Decides how a reference is written: a plain path for an object in the tree, path and
    // component name for a component in it, and name with instance id for anything else.
    RefWriter writer = [&](const Object* target, const std::type_info&) -> nlohmann::json {
        const GameObject* go = dynamic_cast<const GameObject*>(target);
        const Component* c = dynamic_cast<const Component*>(target);
        // A component is located through the object it sits on, so both kinds share the test
        // below.
        if (c) go = c->gameObject();
        if (go && go->transform()->IsChildOf(root->transform())) {
            std::string path = PathInTree(root, go);
            if (!c) return path;
            std::string name = registry.NameOf(*c);
            return nlohmann::json{{"path", path}, {"component", name.empty() ? "?" : name}};
        }
        return nlohmann::json{{"object", target->name()}, {"id", target->GetInstanceID()}};
    };
    return DumpNode(root, root, registry, writer);
}

}  // namespace engine
