#include "platform/ui/number_box.h"

#include <QLineEdit>
#include <QToolTip>
#include <QValidator>
#include <algorithm>

namespace polan::ui {

// The box's tip tells why a change was refused until a change comes in.
class RefusalTip
{
public:
    explicit RefusalTip(QWidget *box) : m_box(box) {}

    void refuse(const QString &why)
    {
        if (!m_refused)
            m_ownTip = m_box->toolTip();
        m_refused = true;
        m_box->setToolTip(why);
        if (m_box->isVisible())
            QToolTip::showText(m_box->mapToGlobal(QPoint(0, m_box->height())), why, m_box);
    }

    void takeBack()
    {
        if (!m_refused)
            return;
        m_refused = false;
        m_box->setToolTip(m_ownTip);
        QToolTip::hideText();
    }

private:
    QWidget *m_box;
    bool m_refused = false;
    QString m_ownTip;
};

namespace {

// A change to a box: the text before and after the part that changed, and that part.
struct Change
{
    QString head;
    QString piece;
    QString tail;
};

// Where the box's text changed: at the cursor or over the selection the box had before,
// when the change fits there (typing, a paste, a commit), else wherever the texts part.
Change changeFrom(const QString &before, const QString &after, qsizetype from, qsizetype replaced)
{
    const qsizetype kept = before.size() - from - replaced;
    if (kept >= 0 && after.size() >= from + kept && after.startsWith(QStringView(before).left(from))
        && after.endsWith(QStringView(before).right(kept)))
        return {after.left(from), after.mid(from, after.size() - from - kept), after.right(kept)};
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    return {after.left(head), after.mid(head, after.size() - head - tail), after.right(tail)};
}

// Rewrites each change into its ASCII form, the cursor kept after the same characters;
// the box's own undo of a refused change keeps the text as it was.
class NumberValidator : public QValidator
{
public:
    NumberValidator(NumberKind kind, QLineEdit *box)
        : QValidator(box), m_kind(kind), m_box(box), m_shown(box->text()), m_tip(box)
    {
        connect(box, &QLineEdit::textChanged, this, [this](const QString &text) { m_shown = text; });
        connect(box, &QLineEdit::cursorPositionChanged, this, &NumberValidator::rememberCursor);
        connect(box, &QLineEdit::selectionChanged, this, &NumberValidator::rememberCursor);
        rememberCursor();
    }

    State validate(QString &input, int &pos) const override
    {
        if (input == m_shown)
            return couldBeNumber(numberAsTyped(input), m_kind) ? Acceptable : Invalid;
        const Change change = changeFrom(m_shown, input, m_from, m_replaced);
        // More than one character at once is a paste or an input method's commit: a whole
        // number of its own, whose commas must separate groups of three.
        const QString piece = change.piece.size() > 1 ? normalizedNumber(change.piece) : numberAsTyped(change.piece);
        if (change.piece.size() > 1 && piece.contains(QLatin1Char(','))) {
            m_tip.refuse(numberFault(piece, m_kind));
            return Invalid;
        }
        const QString head = numberAsTyped(change.head);
        const QString text = head + piece + numberAsTyped(change.tail);
        if (!couldBeNumber(text, m_kind) && !shortensPastExact(change, text)) {
            m_tip.refuse(numberFault(text, m_kind));
            return Invalid;
        }
        const qsizetype pieceEnd = change.head.size() + change.piece.size();
        if (pos <= change.head.size())
            pos = int(numberAsTyped(input.left(pos)).size());
        else
            pos = int(head.size() + piece.size()
                      + numberAsTyped(input.mid(pieceEnd, std::max<qsizetype>(pos - pieceEnd, 0))).size());
        input = text;
        m_tip.takeBack();
        // An unfinished number ("-", "12.", "1,30") stays typable; leaving or saving says what is wrong.
        return Acceptable;
    }

private:
    // An amount stored past the exact ones before they were refused, shown in the box,
    // may be cut down digit by digit towards them.
    bool shortensPastExact(const Change &change, const QString &text) const
    {
        return m_kind == NumberKind::Amount && change.piece.isEmpty() && beyondExactAmounts(text)
               && beyondExactAmounts(numberAsTyped(m_shown));
    }

    void rememberCursor()
    {
        m_from = m_box->hasSelectedText() ? m_box->selectionStart() : m_box->cursorPosition();
        m_replaced = m_box->selectedText().size();
    }

    NumberKind m_kind;
    QLineEdit *m_box;
    QString m_shown;          // the box's text before the change
    qsizetype m_from = 0;     // where its cursor or selection was
    qsizetype m_replaced = 0; // and how much the selection held
    mutable RefusalTip m_tip;
};
} // namespace

void takeNumbers(QLineEdit *box, NumberKind kind)
{
    takeAnyText(box);
    box->setValidator(new NumberValidator(kind, box));
}

void takeAnyText(QLineEdit *box)
{
    if (const QValidator *rule = box->validator()) {
        box->setValidator(nullptr);
        delete rule;
    }
}

QString numberIn(const QLineEdit *box) { return normalizedNumber(box->text()); }

MeasureBox::MeasureBox(QWidget *parent) : QDoubleSpinBox(parent), m_tip(std::make_unique<RefusalTip>(this))
{
    // The box checks its text again whenever it reads it: only the user's next change
    // takes the reason back.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { m_tip->takeBack(); });
}

MeasureBox::~MeasureBox() = default;

QString MeasureBox::numberPart(const QString &text) const
{
    QString part = text;
    if (!prefix().isEmpty() && part.startsWith(prefix()))
        part.remove(0, prefix().size());
    if (!suffix().isEmpty() && part.endsWith(suffix()))
        part.chop(suffix().size());
    return part;
}

QValidator::State MeasureBox::validate(QString &input, int &pos) const
{
    // A measure never needs its thousands grouped: a comma comes in only as part of a
    // number grouped by three ("1,200.5"), never typed on its own.
    const QString number = normalizedNumber(numberPart(input));
    if (!couldBeNumber(number, NumberKind::Amount) || number.contains(QLatin1Char(','))) {
        m_tip->refuse(numberFault(number, NumberKind::Amount));
        return QValidator::Invalid;
    }
    if (number != numberPart(input)) {
        input = prefix() + number + suffix();
        pos = int(std::min<qsizetype>(pos, input.size() - suffix().size()));
    }
    return QDoubleSpinBox::validate(input, pos);
}

double MeasureBox::valueFromText(const QString &text) const
{
    return QDoubleSpinBox::valueFromText(prefix() + normalizedNumber(numberPart(text)) + suffix());
}

QString numberFaultIn(const QLineEdit *box, NumberKind kind) { return numberFault(numberIn(box), kind); }

} // namespace polan::ui
