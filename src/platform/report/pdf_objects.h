#pragma once
// The objects of a PDF as Qt's writer lays it out (one cross-reference table, no object
// streams), read just enough to replace a few streams by an incremental update.
#include <QByteArray>
#include <QMap>
#include <optional>

namespace polan::report {

class PdfObjects
{
public:
    // Keeps a reference to pdf, which must outlive it.
    explicit PdfObjects(const QByteArray &pdf);

    // false for a file not laid out as Qt writes it, or already updated.
    bool isValid() const { return m_valid; }
    QList<int> numbers() const { return m_offsets.keys(); }

    // The object's text up to its stream or its end.
    QByteArray dictionary(int number) const;
    // The number of the object the dictionary's key refers to ("/Key 12 0 R", or the
    // first of an array "/Key [12 0 R]").
    static std::optional<int> reference(const QByteArray &dictionary, const char *key);
    // The stream's data, inflated where it is compressed; empty when it cannot be read.
    QByteArray streamData(int number) const;
    // The file with these stream objects replaced, appended as an incremental update.
    QByteArray withStreams(const QMap<int, QByteArray> &streams) const;

private:
    bool readCrossReferences();
    qsizetype bodyStart(int number) const;
    std::optional<qint64> streamLength(const QByteArray &head) const;

    const QByteArray &m_pdf;
    QMap<int, qint64> m_offsets;
    qint64 m_table = 0;
    QByteArray m_trailer;
    bool m_valid = false;
};

} // namespace polan::report
