#pragma once
// Records to JSON text and back. Two serializer-and-builder pairs: the InMain operations serve the
// main thread, the InSub ones the worker thread, so a conversion on one thread never waits for the
// other's. Reading keeps no state, so either pair may read from any thread.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "framework/LogUtility.h"
#include "framework/StringBuilder.h"
#include "persistence/RecordJson.h"

namespace tessavel {

// A JSON serializer with the default settings: compact text, members under their declared names.
class JsonSerializer {
public:
    template <class T>
    void Serialize(StringBuilder& sb, const T& t) const {
        // Invalid UTF-8 in a text is replaced rather than thrown on.
        sb.Append(recordjson::ToJson(t).dump(-1, ' ', false, recordjson::Json::error_handler_t::replace));
    }
    // Throws a JSON parse error for text that is not JSON, RecordJsonError for JSON that
    // does not fit T.
    template <class T>
    std::unique_ptr<T> Deserialize(std::string_view text) const {
        auto json = recordjson::Json::parse(text);
        auto value = std::make_unique<T>();
        recordjson::FromJson(json, *value);
        return value;
    }
};

class FormatDataUtility {
public:
    template <class T>
    static std::string ConvertDataToJsonInMain(const T& t) {
        return ConvertDataToJson(t, _serializerInMain, _sbMain, mainLock_);
    }
    template <class T>
    static std::string ConvertDataToJsonInSub(const T& t) {
        return ConvertDataToJson(t, _serializerInSub, _sbSub, subLock_);
    }

    // Null, with the error "JSON 解析失败: " and the reason logged, for text that is not JSON or
    // not a T.
    template <class T>
    static std::unique_ptr<T> ConvertJsonToDataInMain(std::string_view str) {
        return ConvertJsonToData<T>(str, _serializerInMain);
    }
    template <class T>
    static std::unique_ptr<T> ConvertJsonToDataInSub(std::string_view str) {
        return ConvertJsonToData<T>(str, _serializerInSub);
    }

private:
    template <class T>
    static std::string ConvertDataToJson(const T& t, const JsonSerializer& serializer, StringBuilder& sb,
                                         std::mutex& lock) {
        // The builder is reused; the lock only guards against a caller on the wrong thread.
        std::lock_guard guard(lock);
        sb.Clear();
        serializer.Serialize(sb, t);
        return sb.ToString();
    }

    template <class T>
    static std::unique_ptr<T> ConvertJsonToData(std::string_view str, const JsonSerializer& serializer) {
        try {
            return serializer.Deserialize<T>(str);
        } catch (const std::exception& e) {
            LogUtility::LogError(std::string("JSON 解析失败: ") + e.what());
            return nullptr;
        }
    }

    static inline const JsonSerializer _serializerInMain{};
    static inline const JsonSerializer _serializerInSub{};
    static inline StringBuilder _sbMain{1024};
    static inline StringBuilder _sbSub{1024};
    static inline std::mutex mainLock_;
    static inline std::mutex subLock_;
};

}  // namespace tessavel
