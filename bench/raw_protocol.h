#pragma once
// The lines speed_bench and its raw side (raw_side.cpp) exchange: fields separated by
// tabs, a backslash, tab or line break inside a field escaped; a bound value written
// with its kind first ("i:" whole number, "d:" decimal, "t:" text, "n:" null).
#include <QString>
#include <QVariant>
#include <string>
#include <vector>

namespace rawprotocol {

inline std::string escaped(const std::string &field)
{
    std::string out;
    for (const char c : field) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

inline std::vector<std::string> fields(const std::string &line)
{
    std::vector<std::string> out(1);
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\t') {
            out.emplace_back();
        } else if (line[i] == '\\' && i + 1 < line.size()) {
            const char next = line[++i];
            out.back() += next == 't' ? '\t' : next == 'n' ? '\n' : next;
        } else {
            out.back() += line[i];
        }
    }
    return out;
}

inline std::vector<std::string> split(const std::string &list, char separator)
{
    std::vector<std::string> out;
    size_t from = 0;
    while (from < list.size()) {
        const size_t end = std::min(list.find(separator, from), list.size());
        out.push_back(list.substr(from, end - from));
        from = end + 1;
    }
    return out;
}

inline std::string encodeBind(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::UnknownType:
        return "n:";
    case QMetaType::Int:
    case QMetaType::LongLong:
        return "i:" + std::to_string(value.toLongLong());
    case QMetaType::Double:
        return "d:" + QString::number(value.toDouble(), 'g', 17).toStdString();
    default:
        return "t:" + value.toString().toStdString();
    }
}

inline QVariant decodeBind(const std::string &field)
{
    const std::string text = field.substr(2);
    switch (field.at(0)) {
    case 'n':
        return {};
    case 'i':
        return qlonglong(std::stoll(text));
    case 'd':
        return std::stod(text);
    default:
        return QString::fromStdString(text);
    }
}

} // namespace rawprotocol
