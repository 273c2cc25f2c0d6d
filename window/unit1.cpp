// SPDX-License-Identifier: GPL-3.0-or-later
#include "unit1.h"

#include "errors/error_box.h"

#include <chrono>

namespace {

constexpr QColor kWindowColour(241, 255, 255);
constexpr QColor kFieldColour(255, 255, 255);

constexpr const char* kDivisorsWording = "Найдите делители  указанного числа:";
constexpr const char* kMultiplesWording = "Укажите все двузначные числа, кратные числу:";
constexpr const char* kDivisorsCaption = "Делители";
constexpr const char* kMultiplesCaption = "Кратные";
constexpr const char* kNewExample = "Новый пример";
constexpr const char* kPerfect = "Отличное решение";
constexpr const char* kNeedsHelp = "Нужна помощь?";
constexpr const char* kMark = "Оценка"; // what a screen reader says before the mark

constexpr char16_t kBackspace = 8;
constexpr char16_t kEnter = 13;
constexpr char16_t kEsc = 27;

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

} // namespace

TForm1::TForm1(QWidget* parent)
    : Form(parent)
    , ui(buildForm1(*this))
    , keyPreview_(new KeyPreview(this, [this](QChar& key) { FormKeyPress(key); })) {
    connectHandlers();
    setShowHandler([this] { FormShow(); });
    runHandler(this, [this] { FormCreate(); });
}

void TForm1::connectHandlers() {
    using KeyHandler = void (TForm1::*)(QChar&);
    using ChangeHandler = void (TForm1::*)();
    constexpr KeyHandler keyHandlers[kFieldCount] = {
        &TForm1::Edit1KeyPress,  &TForm1::Edit2KeyPress, &TForm1::Edit3KeyPress,
        &TForm1::Edit4KeyPress,  &TForm1::Edit5KeyPress, &TForm1::Edit6KeyPress,
        &TForm1::Edit7KeyPress,  &TForm1::Edit8KeyPress, &TForm1::Edit9KeyPress,
        &TForm1::Edit10KeyPress,
    };
    constexpr ChangeHandler changeHandlers[kFieldCount] = {
        &TForm1::Edit1Change, &TForm1::Edit2Change,  &TForm1::Edit3Change, &TForm1::Edit4Change,
        &TForm1::Edit5Change, &TForm1::Edit6Change,  &TForm1::Edit7Change, &TForm1::Edit8Change,
        &TForm1::Edit9Change, &TForm1::Edit10Change,
    };
    const auto fields = ui.fields();
    for (int i = 0; i < kFieldCount; ++i) {
        keyPreview_->setHandler(
            fields[i], [this, handler = keyHandlers[i]](QChar& key) { (this->*handler)(key); });
        // textChanged, not textEdited: the engine follows changes made by the program too.
        connect(fields[i], &QLineEdit::textChanged, this,
                guarded(this, [this, handler = changeHandlers[i]] { (this->*handler)(); }));
        fields[i]->setLongestText(static_cast<qsizetype>(engine::kLongestAnswerText));
        fields[i]->setRefusalHandler([this, field = i + 1](const QString& wouldHold) {
            runHandler(this, [&] { fieldRefused(field, wouldHold); });
        });
    }
    connect(ui.Button1, &QPushButton::clicked, this, guarded(this, [this] { Button1Click(); }));
    connect(ui.Button2, &QPushButton::clicked, this, guarded(this, [this] { Button2Click(); }));
    connect(ui.Button3, &QPushButton::clicked, this, guarded(this, [this] { Button3Click(); }));
    connect(ui.Button5, &QPushButton::clicked, this, guarded(this, [this] { Button5Click(); }));
    connect(ui.Button6, &QPushButton::clicked, this, guarded(this, [this] { Button6Click(); }));
}

// ---- Start-up and a new example -----------------------------------------------------------------

void TForm1::FormCreate() {
    random_.seed(static_cast<std::mt19937::result_type>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    ui.Img_fon->assign(*ui.Img_quest);
    setClientWidth(kClientSize.width());
    setClientHeight(kClientSize.height());
    setColor(kWindowColour);
    engine::init_pools(exercise_);
    setting();
}

void TForm1::FormShow() { ui.Edit1->setFocus(); }

// The focus reaches Edit1 before anything else changes on the way: the Check and New example
// buttons give it up only once it is there, so it never passes through a mode button, and a
// screen reader announces the field and the new task together only when the focus comes
// before the fields are emptied. So the number is posed and the fields are enabled first.
void TForm1::setting() {
    ui.Button5->setEnabled(true);
    ui.Lbl_quest->setCaption(
        text(exercise_.mode == engine::kDivisorsMode ? kDivisorsWording : kMultiplesWording));
    ui.Img_fon->assign(*ui.Img_quest);
    engine::new_example(exercise_, random_);
    ui.Lbl_chislo->setCaption(QString::number(exercise_.number));
    // Set before the focus comes: a screen reader reads it with the field, not a later change.
    ui.Edit1->setAccessibleDescription(ui.Lbl_quest->text() + QLatin1Char(' ') +
                                       ui.Lbl_chislo->text());
    const auto fields = ui.fields();
    for (QLineEdit* field : fields)
        field->setEnabled(true);
    ui.Edit1->setFocus();
    ui.Button6->setEnabled(false);
    ui.Button6->setAccessibleDescription(QString());
    // setText, not clear(): what clear() takes away stays in the field's undo history, and
    // Ctrl+Z would bring back the answer of the example before, or the stored layout's text.
    for (QLineEdit* field : fields)
        field->setText(QString());
    for (QLineEdit* field : fields)
        if (field != ui.Edit1)
            field->hide();
    for (QLineEdit* field : fields) {
        QPalette colours = field->palette();
        colours.setColor(QPalette::Base, kFieldColour);
        field->setPalette(colours);
    }
    ui.Lbl_comm->setCaption(text(kNewExample));
    ui.Lbl_ocenka->setCaption(QString());
}

// ---- Keys -----------------------------------------------------------------------------------

void TForm1::FormKeyPress(QChar& key) {
    if (key == kEsc)
        close();
}

void TForm1::Edit1KeyPress(QChar& key) { fieldKeyPress(1, key); }
void TForm1::Edit2KeyPress(QChar& key) { fieldKeyPress(2, key); }
void TForm1::Edit3KeyPress(QChar& key) { fieldKeyPress(3, key); }
void TForm1::Edit4KeyPress(QChar& key) { fieldKeyPress(4, key); }
void TForm1::Edit5KeyPress(QChar& key) { fieldKeyPress(5, key); }
void TForm1::Edit6KeyPress(QChar& key) { fieldKeyPress(6, key); }
void TForm1::Edit7KeyPress(QChar& key) { fieldKeyPress(7, key); }
void TForm1::Edit8KeyPress(QChar& key) { fieldKeyPress(8, key); }
void TForm1::Edit9KeyPress(QChar& key) { fieldKeyPress(9, key); }
void TForm1::Edit10KeyPress(QChar& key) { fieldKeyPress(10, key); }

// Lets through digits, Backspace and Enter only. Enter in a field that holds text opens the
// next field of the chain and moves the focus there; the last field opens nothing.
void TForm1::fieldKeyPress(int field, QChar& key) {
    if (key == kEnter) {
        const auto fields = ui.fields();
        if (field < kFieldCount && !fields[field - 1]->text().isEmpty()) {
            QLineEdit* next = fields[field];
            next->show();
            next->setFocus();
        }
        return;
    }
    const bool digit = key >= QLatin1Char('0') && key <= QLatin1Char('9');
    if (key != kBackspace && !digit)
        key = QChar();
}

void TForm1::Edit1Change() { fieldChange(1); }
void TForm1::Edit2Change() { fieldChange(2); }
void TForm1::Edit3Change() { fieldChange(3); }
void TForm1::Edit4Change() { fieldChange(4); }
void TForm1::Edit5Change() { fieldChange(5); }
void TForm1::Edit6Change() { fieldChange(6); }
void TForm1::Edit7Change() { fieldChange(7); }
void TForm1::Edit8Change() { fieldChange(8); }
void TForm1::Edit9Change() { fieldChange(9); }
void TForm1::Edit10Change() { fieldChange(10); }

void TForm1::fieldChange(int field) {
    engine::set_answer(exercise_, field - 1, ui.fields()[field - 1]->text().toStdString());
}

// A field refuses a pasted or dropped text that would make its text longer than any answer the
// engine reads. The engine judges that text as it judges every text: it raises its conversion
// error and keeps the slot, while the field stays as it was.
void TForm1::fieldRefused(int field, const QString& wouldHold) {
    engine::set_answer(exercise_, field - 1, wouldHold.toStdString());
}

// ---- Buttons --------------------------------------------------------------------------------

void TForm1::Button1Click() { close(); }

void TForm1::Button2Click() { switchMode(engine::kDivisorsMode, kDivisorsCaption); }
void TForm1::Button3Click() { switchMode(engine::kMultiplesMode, kMultiplesCaption); }

void TForm1::switchMode(std::int32_t mode, const char* caption) {
    if (!engine::set_mode(exercise_, mode))
        return;
    ui.GroupBox4->setTitle(text(caption));
    setting();
}

// The verdict is shown before New example takes the focus, so that the button's description
// tells it when a screen reader announces the button. New example takes the focus before Check
// is disabled: left to itself, Qt would pass the focus of the disabled Check on along the Tab
// chain to a mode button, and the pupil's next Enter there would throw the verdict away and pose
// a number of the other kind.
void TForm1::Button5Click() {
    for (QLineEdit* field : ui.fields())
        field->setEnabled(false);
    const engine::Verdict verdict = engine::check_answers(exercise_);
    ui.Lbl_ocenka->setCaption(QString::fromStdString(verdict.mark));
    if (verdict.perfect) {
        ui.Lbl_comm->setCaption(text(kPerfect));
        ui.Img_fon->assign(*ui.Img_ok);
    } else {
        ui.Lbl_comm->setCaption(text(kNeedsHelp));
        ui.Img_fon->assign(*ui.Img_help);
    }
    ui.Button6->setAccessibleDescription(text(kMark) + QLatin1Char(' ') + ui.Lbl_ocenka->text() +
                                         QLatin1String(". ") + ui.Lbl_comm->text());
    ui.Button6->setEnabled(true);
    ui.Button6->setFocus();
    ui.Button5->setEnabled(false);
}

// setting() enables Check and disables New example itself, once the focus has left New example.
void TForm1::Button6Click() { setting(); }
