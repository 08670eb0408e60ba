// Text sizing that waits for a dialog's first showing: a language change before it must leave
// every text in the new language and every control sized to that text once the dialog is shown.
#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <functional>
#include <memory>

#include "EditorTestKit.h"
#include "core/update/WizardTexts.h"
#include "gui/editors/TFParGen.h"
#include "gui/update/TFBootTCP.h"
#include "gui/widgets/DialogFrame.h"

using namespace cx::gui;
using namespace cx::gui::test;

namespace {

// A dialog with one label at (10, 80) in a fixed 400 by 200 client area; set_text fits the label
// to each new text, and fit lets a test ask for the sizing of any other control.
class SizedDialog : public DialogFrame {
public:
    SizedDialog() {
        label = new QLabel(this);
        label->move(10, 80);
        set_fixed_client_size(400, 200);
    }
    // The text is set before fit_to_text, so a sizing that waits for the first showing must read
    // the label's text then, not at this call.
    void set_text(const QString& text) {
        label->setText(text);
        fit_to_text(label);
    }
    void fit(QWidget* w) { fit_to_text(w); }
    QLabel* label;
};

// Gives an empty string for a widget that is neither a QLabel nor a button.
QString widget_text(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    return {};
}

}  // namespace

class DialogFrameTest : public QObject {
    Q_OBJECT
private slots:
    void sizing_before_the_first_showing_uses_the_last_text();
    void sizing_after_the_first_showing_is_immediate();
    void a_control_deleted_before_the_first_showing_is_skipped();
    void language_change_before_the_first_showing_reaches_the_dialogs();
};

// Two texts before the first showing: once shown, the label must match the size hint of the
// second, and its width must exceed what "short" alone needs.
void DialogFrameTest::sizing_before_the_first_showing_uses_the_last_text() {
    SizedDialog d;
    d.set_text(QStringLiteral("short"));
    d.set_text(QStringLiteral("a considerably longer text than the first one"));
    d.show();
    QCOMPARE(d.label->size(), d.label->sizeHint());
    QVERIFY(d.label->width() > QFontMetrics(d.label->font()).horizontalAdvance(QStringLiteral("short")));
}

// After one show and hide, sizing no longer waits: the size matches the hint straight after each
// set_text, whether the dialog is hidden or shown.
void DialogFrameTest::sizing_after_the_first_showing_is_immediate() {
    SizedDialog d;
    d.show();
    d.hide();
    d.set_text(QStringLiteral("set while hidden after a showing"));
    QCOMPARE(d.label->size(), d.label->sizeHint());
    d.show();
    d.set_text(QStringLiteral("set while shown"));
    QCOMPARE(d.label->size(), d.label->sizeHint());
}

// The extra label is handed to fit_to_text and then deleted before show, so the showing must still
// size the kept label and pass over the deleted one.
void DialogFrameTest::a_control_deleted_before_the_first_showing_is_skipped() {
    SizedDialog d;
    auto* extra = new QLabel(QStringLiteral("gone"), &d);
    d.fit(extra);
    d.set_text(QStringLiteral("kept"));
    delete extra;
    d.show();
    QCOMPARE(d.label->size(), d.label->sizeHint());
}

// For each dialog, one language text is replaced before the first showing and Set_Lang is run;
// once shown, the named control must hold the new text and be sized to it.
void DialogFrameTest::language_change_before_the_first_showing_reaches_the_dialogs() {
    struct Case {
        const char* dialog;
        int text;
        const char* control;
        std::function<std::unique_ptr<DialogFrame>(Workspace&)> make;
    };
    const Case cases[] = {
        {"TFParGen", 95, "L_KNX_Type",
         [](Workspace& ws) { return std::make_unique<TFParGen>(ws.state, ws.lang, ws.prompter, nullptr); }},
        {"TFBootTCP", cx::Text_Check_Connection, "L_Ping",
         [](Workspace& ws) { return std::make_unique<TFBootTCP>(ws.state, ws.lang, ws.prompter, nullptr); }},
    };
    for (const Case& c : cases) {
        Workspace ws;
        std::unique_ptr<DialogFrame> d = c.make(ws);
        auto* w = d->findChild<QWidget*>(c.control);
        QVERIFY2(w, c.control);
        const QString before = widget_text(w);
        ws.lang.set(c.text, "Ein deutlich laengerer Text in der neuen Sprache");
        // Each dynamic_cast matches only its own dialog type, so one Set_Lang runs per case.
        if (auto* p = dynamic_cast<TFParGen*>(d.get())) p->Set_Lang();
        if (auto* b = dynamic_cast<TFBootTCP*>(d.get())) b->Set_Lang();
        d->show();
        QVERIFY2(widget_text(w) != before, c.dialog);
        QCOMPARE(widget_text(w), QStringLiteral("Ein deutlich laengerer Text in der neuen Sprache"));
        // Compared only after show, when any sizing held back until the first showing has run.
        QCOMPARE(w->size(), w->sizeHint());
    }
}

QTEST_MAIN(DialogFrameTest)
#include "DialogFrameTest.moc"
