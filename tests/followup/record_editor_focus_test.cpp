#include "followup/htbg_add.h"
#include "followup/htsp_add.h"
#include "followup/htwy_add.h"
#include "followup/htzxqk_add.h"
#include "followup/sfkjl_add.h"
#include "followup/tzsjtx_add.h"
#include "support/program_folder_fixture.h"
#include "support/ui_script.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace polan;

namespace {

struct Editor
{
    const char *name;
    std::function<std::unique_ptr<QDialog>()> open; // an add window
    const char *switchColumn;                       // nullptr: the editor draws no number
    const char *firstField;                         // the first field in tab order
    const char *afterDrawnNumber;
};

template <typename T> std::function<std::unique_ptr<QDialog>()> opener()
{
    return [] { return std::make_unique<T>(true); };
}

// The widget keys reach once a field has the focus: a date box's edit, an editable
// drop-down's edit, or the field itself.
bool holdsFocus(QWidget *window, const char *field)
{
    QWidget *w = test::child<QWidget>(window, field);
    QWidget *focus = window->focusWidget();
    if (!w || !focus)
        return false;
    const auto *combo = qobject_cast<QComboBox *>(w);
    return focus == w || focus == w->focusProxy() || (combo && focus == combo->lineEdit());
}

class RecordEditorFocusTest : public test::DatabaseTest
{
protected:
    test::UiScript script;
};

// Each record editor opens with the focus on its first field, so the first keys typed
// land there; after a drawn number, on the field that follows the number.
TEST_F(RecordEditorFocusTest, EveryEditorOpensWithTheFocusOnItsFirstField)
{
    const Editor editors[] = {
        {"payment", opener<Tfrmsfkjl_add>(), "SFKID_Add", "Edtsfbh", "Edtfpje"},
        {"execution", opener<Tfrmhtzxqk_add>(), nullptr, "DTrq", nullptr},
        {"change", opener<Tfrmhtbg_add>(), "HtbgID_Add", "Edtbgbh", "Cmbbgxm"},
        {"breach", opener<Tfrmhtwy_add>(), "HtwyID_Add", "Edtwybh", "Edtdfdsr"},
        {"claim", opener<Tfrmhtsp_add>(), "HtspID_Add", "Edtspbh", "DTsprq"},
        {"notice", opener<Tfrmtzsjtx_add>(), "TZID_Add", "Edttzbh", "Edttzmc"},
    };
    for (const Editor &e : editors) {
        for (const bool drawn : {false, true}) {
            if (drawn && !e.switchColumn)
                continue;
            SCOPED_TRACE(e.name);
            SCOPED_TRACE(drawn ? "number drawn" : "number typed");
            if (e.switchColumn)
                exec(QStringLiteral("update baseset set %1=%2").arg(QLatin1String(e.switchColumn)).arg(drawn ? 1 : 0));
            const std::unique_ptr<QDialog> window = e.open();
            window->show();
            EXPECT_TRUE(holdsFocus(window.get(), drawn ? e.afterDrawnNumber : e.firstField))
                << (window->focusWidget() ? window->focusWidget()->objectName().toStdString() : "nothing");
            window->close();
        }
    }
}

} // namespace
