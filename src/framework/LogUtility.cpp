#include "framework/LogUtility.h"

#include <string>

#include "engine/core/Debug.h"
#include "framework/StringBuilderCache.h"

namespace tessavel {

namespace {
engine::LogType TypeOf(int severity) {
    return severity == 0 ? engine::LogType::Log : severity == 1 ? engine::LogType::Warning : engine::LogType::Error;
}

void EmitMessage(int severity, std::string_view message) {
    auto sb = StringBuilderCache::GetFreeStringBuilder();
    sb->Append(LogUtility::Prefix).Append(message);
    engine::Debug::Write(TypeOf(severity), sb->View());
    StringBuilderCache::RecycleStringBuilder(std::move(sb));
}

void EmitBuilder(int severity, StringBuilder* sb) {
    sb->Insert(0, LogUtility::Prefix);
    engine::Debug::Write(TypeOf(severity), sb->View());
}
}  // namespace

void LogUtility::Emit(int severity, std::string_view format, const FormatArg* args, size_t count) {
    auto sb = StringBuilderCache::GetFreeStringBuilder();
    sb->Append(Prefix).AppendFormatList(format, args, count);
    engine::Debug::Write(TypeOf(severity), sb->View());
    StringBuilderCache::RecycleStringBuilder(std::move(sb));
}

void LogUtility::Log(std::string_view message) {
    if (Allows(0)) EmitMessage(0, message);
}

void LogUtility::Log(StringBuilder* stringBuilder) {
    if (stringBuilder && Allows(0)) EmitBuilder(0, stringBuilder);
}

void LogUtility::LogWarning(std::string_view message) {
    if (Allows(1)) EmitMessage(1, message);
}

void LogUtility::LogWarning(StringBuilder* stringBuilder) {
    if (stringBuilder && Allows(1)) EmitBuilder(1, stringBuilder);
}

void LogUtility::LogError(std::string_view message) {
    if (!Allows(2)) return;
    std::string text(Prefix);
    text.append(message);
    engine::Debug::Write(engine::LogType::Error, text);
}

}  // namespace tessavel
