#include "refdata/store/counterparty_code.h"

#include "platform/db/dataset.h"

#include <algorithm>
#include <limits>

namespace polan {
namespace {
constexpr int MinWidth = 1;
constexpr int MaxWidth = 10;
// A width this much longer than the number would pad with a run of ten zeros or more.
constexpr int MaxPadding = 10;

bool allDigits(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}
} // namespace

std::optional<QString> NextCounterpartyCode(const std::optional<QString> &lastCode, int width)
{
    if (!lastCode) {
        if (width < MinWidth || width > MaxWidth)
            return std::nullopt;
        return QStringLiteral("1").rightJustified(width, QLatin1Char('0'));
    }
    // A hand-typed code such as "A-01" (or a signed one) gives no proposal.
    if (!allDigits(*lastCode))
        return std::nullopt;
    bool ok = false;
    const qint64 value = lastCode->toLongLong(&ok);
    if (!ok || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    // 64-bit, so the largest 32-bit code is followed by its successor, not a negative number.
    const QString next = QString::number(value + 1);
    if (width - next.size() >= MaxPadding)
        return std::nullopt;
    return next.rightJustified(width, QLatin1Char('0'));
}

std::optional<QString> ProposedCounterpartyCode(db::Connection &connection)
{
    db::Query settings(connection);
    settings.setSql(QStringLiteral("select wldwid_length from baseset"));
    settings.open();
    const int width = settings.recordCount() > 0 ? int(settings.field(QStringLiteral("wldwid_length")).asInteger()) : 0;
    // The code of the counterparty added last, which need not be the largest one.
    db::Query last(connection);
    last.setSql(QStringLiteral("select dwbh from wldwzl order by id desc limit 1"));
    last.open();
    std::optional<QString> lastCode;
    if (last.recordCount() > 0)
        lastCode = last.field(QStringLiteral("dwbh")).asString();
    return NextCounterpartyCode(lastCode, width);
}

} // namespace polan
