/*
 * Shows message and input boxes, either through a replaceable sink function or through Qt dialogs;
 * on the offscreen platform a message goes to standard error and an input box answers "". MsgBox
 * and InputBox first hold a ModalBox, which suspends the file layer's action and sets the handler
 * depth to zero until the call returns, then use the application title when none is given. Each
 * sink lives in a function-local static; an empty one means the real dialog is shown.
 * ScriptedDialogs installs sinks that record every box in `shown` and answer from queued answers,
 * putting the previous sinks back when it is destroyed.
 */
#include "dialogs.h"

#include <cstdio>

#include <QApplication>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include "platform/forms/qt_text.h"

namespace platform::forms {

namespace detail {
// Defined in events.cpp: suspend saves and zeroes the handler depth and suspends the file action,
// and resume restores both in the reverse order.
int SuspendHandlerDepth();
void ResumeHandlerDepth(int saved);
} // namespace detail

namespace {

bool Offscreen()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

// The flag bits 0x70 choose the icon and 0x0F the button set; any other value gives no icon or a
// single OK button.
int ShowMessageBox(const std::string& prompt, int buttons, const std::string& title)
{
    if (Offscreen()) {
        // Nobody could read the box, so what it says goes to standard error.
        std::fprintf(stderr, "%s: %s\n", ToQt(title).toStdString().c_str(),
                     ToQt(prompt).toStdString().c_str());
        // Gives the same answer as a box closed without a button.
        return DefaultAnswer(buttons);
    }
    QMessageBox box;
    box.setWindowTitle(ToQt(title));
    box.setText(ToQt(prompt));
    switch (buttons & 0x70) {
    case vbCritical:
        box.setIcon(QMessageBox::Critical);
        break;
    case vbQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    case vbExclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case vbInformation:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    struct Button {
        QMessageBox::StandardButton qt;
        int answer;
    };
    std::vector<Button> list;
    switch (buttons & 0x0F) {
    case vbOKCancel:
        list = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
        break;
    case vbAbortRetryIgnore:
        list = {{QMessageBox::Abort, vbAbort},
                {QMessageBox::Retry, vbRetry},
                {QMessageBox::Ignore, vbIgnore}};
        break;
    case vbYesNoCancel:
        list = {
            {QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
        break;
    case vbYesNo:
        list = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
        break;
    case vbRetryCancel:
        list = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
        break;
    default:
        list = {{QMessageBox::Ok, vbOK}};
        break;
    }
    for (const Button& b : list)
        box.addButton(b.qt);
    // The first listed button is the default, e.g. Yes for vbYesNoCancel.
    box.setDefaultButton(list.front().qt);
    box.exec();
    QAbstractButton* pressed = box.clickedButton();
    for (const Button& b : list) {
        // If no listed button was pressed (pressed is null), DefaultAnswer decides; for vbYesNo
        // that is vbYes.
        if (pressed && pressed == box.button(b.qt))
            return b.answer;
    }
    return DefaultAnswer(buttons);
}

std::string ShowInputBox(const std::string& prompt, const std::string& title,
                         const std::string& defaultText)
{
    if (Offscreen())
        return "";
    bool ok = false;
    QString text = QInputDialog::getText(QApplication::activeWindow(), ToQt(title), ToQt(prompt),
                                         QLineEdit::Normal, ToQt(defaultText), &ok);
    // Cancel and an empty entry both give "", so callers cannot tell them apart.
    return ok ? FromQt(text) : "";
}

MsgBoxSink& MsgSink()
{
    static MsgBoxSink sink;
    return sink;
}

InputBoxSink& InputSink()
{
    static InputBoxSink sink;
    return sink;
}

std::string& Title()
{
    // Used whenever MsgBox or InputBox gets an empty title; SetAppTitle replaces it.
    static std::string title = "Quorvel";
    return title;
}

// A box waits for the user, who may turn to another program or end this one meanwhile, so
// what the running handler wrote is put on disk first; events handled while the box shows
// are handlers of their own, as in a modal form.
class ModalBox {
public:
    ModalBox()
        : m_depth(detail::SuspendHandlerDepth())
    {
    }
    ~ModalBox() { detail::ResumeHandlerDepth(m_depth); }
    ModalBox(const ModalBox&) = delete;
    ModalBox& operator=(const ModalBox&) = delete;

private:
    int m_depth;
};

} // namespace

// The answer for a box nobody answered: Cancel where the set has one, Abort for
// abort/retry/ignore, Yes for yes/no, otherwise OK.
int DefaultAnswer(int buttons)
{
    switch (buttons & 0x0F) {
    case vbOKCancel:
    case vbYesNoCancel:
    case vbRetryCancel:
        return vbCancel;
    case vbAbortRetryIgnore:
        return vbAbort;
    case vbYesNo:
        return vbYes;
    default:
        return vbOK;
    }
}

int MsgBox(const std::string& prompt, int buttons, const std::string& title)
{
    // Held across the sink call too, so a scripted sink runs in the same suspended state as a real
    // box.
    const ModalBox box;
    const std::string& shownTitle = title.empty() ? Title() : title;
    if (MsgSink())
        return MsgSink()(prompt, buttons, shownTitle);
    return ShowMessageBox(prompt, buttons, shownTitle);
}

std::string InputBox(const std::string& prompt, const std::string& title,
                     const std::string& defaultText)
{
    const ModalBox box;
    const std::string& shownTitle = title.empty() ? Title() : title;
    if (InputSink())
        return InputSink()(prompt, shownTitle, defaultText);
    return ShowInputBox(prompt, shownTitle, defaultText);
}

const std::string& AppTitle()
{
    return Title();
}

void SetAppTitle(const std::string& title)
{
    Title() = title;
}

MsgBoxSink SetMsgBoxSink(MsgBoxSink sink)
{
    // The moved-from static is overwritten at once, so the returned sink is the only copy of the
    // old one.
    MsgBoxSink old = std::move(MsgSink());
    MsgSink() = std::move(sink);
    return old;
}

InputBoxSink SetInputBoxSink(InputBoxSink sink)
{
    InputBoxSink old = std::move(InputSink());
    InputSink() = std::move(sink);
    return old;
}

ScriptedDialogs::ScriptedDialogs()
{
    m_savedMsg =
        SetMsgBoxSink([this](const std::string& prompt, int buttons, const std::string& title) {
            // A message box is recorded with the input flag false and no default text; answers are
            // taken front first, and DefaultAnswer is used once the queue is empty.
            shown.push_back({false, prompt, title, buttons, ""});
            if (msgBoxAnswers.empty())
                return DefaultAnswer(buttons);
            int answer = msgBoxAnswers.front();
            msgBoxAnswers.pop_front();
            return answer;
        });
    m_savedInput = SetInputBoxSink([this](const std::string& prompt, const std::string& title,
                                          const std::string& defaultText) {
        // Input boxes are recorded with buttons 0; an empty queue answers "", as a cancelled box
        // does.
        shown.push_back({true, prompt, title, 0, defaultText});
        if (inputBoxAnswers.empty())
            return std::string();
        std::string answer = inputBoxAnswers.front();
        inputBoxAnswers.pop_front();
        return answer;
    });
}

ScriptedDialogs::~ScriptedDialogs()
{
    // Restores the sinks that were in place at construction, so nested ScriptedDialogs must be
    // destroyed in reverse order of creation.
    SetMsgBoxSink(std::move(m_savedMsg));
    SetInputBoxSink(std::move(m_savedInput));
}

} // namespace platform::forms
