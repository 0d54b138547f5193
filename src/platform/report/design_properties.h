#pragma once
// The designer's property panel: the selected objects' name, place and size, text or
// expression with a field chooser (each link's columns), font, alignment, frame and
// format; with no object selected, the current band's height, data link, whether it
// keeps with the next band, and for a detail band the key columns binding it to its
// master. Every change goes through the document, so it is one undo step. Tests reach
// the controls by their object names.
#include "platform/report/design_document.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace polan::report {

class DesignProperties : public QWidget
{
    Q_OBJECT
public:
    explicit DesignProperties(DesignDocument *document, QWidget *parent = nullptr);

    // The reference to the column chosen in the field chooser, or empty.
    QString chosenField() const;
    void focusText();
    // Applies a text still being typed (before saving or previewing).
    void applyText();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QGroupBox *buildObjectBox();
    QGroupBox *buildTextBox();
    QGroupBox *buildStyleBox();
    QGroupBox *buildBandBox();
    void connectObject();
    void connectStyle();
    void connectBand();
    void refresh();
    void refreshObject(const ReportObject *o);
    void refreshBand();
    void fillColumns();
    void fillKeys(const Band &band, int index);
    void insertField();
    void applyGeometry();
    void applyFrame();
    void applyAlignment();
    void applyRelation();
    const ReportObject *firstObject() const;

    DesignDocument *m_document;
    QGroupBox *m_objectBox;
    QGroupBox *m_textBox;
    QGroupBox *m_bandBox;
    bool m_refreshing = false;
    int m_shownBand = -1;

    QLineEdit *EdtName;
    QDoubleSpinBox *SpnLeft, *SpnTop, *SpnWidth, *SpnHeight;
    QPlainTextEdit *MemoText;
    QPushButton *BtnApplyText;
    QComboBox *CmbLink;
    QListWidget *LstColumns;
    QPushButton *BtnInsertField;
    QFontComboBox *CmbFont;
    QDoubleSpinBox *SpnFontSize;
    QCheckBox *ChkBold, *ChkItalic, *ChkUnderline;
    QComboBox *CmbHAlign, *CmbVAlign;
    QCheckBox *ChkWordWrap, *ChkStretch;
    QCheckBox *ChkFrameLeft, *ChkFrameTop, *ChkFrameRight, *ChkFrameBottom;
    QDoubleSpinBox *SpnLineWidth;
    QComboBox *CmbFormat;
    QLabel *LblBandKind;
    QDoubleSpinBox *SpnBandHeight;
    QComboBox *CmbBandLink;
    QCheckBox *ChkKeepWithNext;
    QComboBox *CmbMasterKey, *CmbDetailKey;
};

} // namespace polan::report
