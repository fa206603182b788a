#pragma once
// Loads configuration tables by key from the asset store and parses them on the worker thread. A
// key that cannot be loaded gives an empty table with a logged error, so whoever waits for the
// table always hears back (on a later frame). The asset is released at once either way.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tessavel {

class ConfigTableLoader {
public:
    template <class Row>
    using RowsCallback = std::function<void(std::unique_ptr<std::vector<Row>>)>;
    template <class K, class V>
    using MapCallback = std::function<void(std::unique_ptr<std::unordered_map<K, V>>)>;

    // A JSON array of rows keyed by field name.
    template <class Row>
    static void Load(const std::string& key, RowsCallback<Row> callback);
    // A JSON object whose member names are the keys.
    template <class K, class V>
    static void LoadMap(const std::string& key, MapCallback<K, V> callback);

    // The text of the asset; `ok` is false (with an empty text) when it could not be loaded.
    static void LoadText(const std::string& key, std::function<void(std::string text, bool ok)> done);
};

}  // namespace tessavel

#include "gamedata/tables/ConfigTableLoader.inl"
