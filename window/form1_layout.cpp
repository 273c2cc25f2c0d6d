// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1_layout.h"

#include "accessibility/accessible_field.h"
#include "accessibility/accessible_window.h"
#include "pictures/built_in_pictures.h"
#include "pictures/window_icon.h"
#include "platform/faces.h"

#include <QFont>
#include <QPalette>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// ---- The window -------------------------------------------------------------------------------

constexpr const char* kCaption = " Тренажер \"Делимчик\"";
// The window is created with this client size; start-up replaces it before the window is seen.
constexpr QSize kStoredClientSize(790, 637);

// ---- Fonts ------------------------------------------------------------------------------------
// Heights are em heights in pixels. Qt has no character sets: a face that lacks Cyrillic letters
// is replaced by fontconfig with one that has them. On a screen too small for the window, every
// height shrinks with the window (LayoutScale::fontPixels).

enum class Font { Inherited, Window, BannerText, Number, Mark, Wording, Comment, Group, Field };

struct FontRow {
    Font font;
    const char* face;
    int pixels;
    bool bold;
    bool italic;
    QRgb colour; // 0: the window's own text colour (the palette below)
};

constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kRed = 0xffff0000;

constexpr FontRow kFonts[] = {
    {Font::Window, "MS Sans Serif", 11, false, false, 0},
    {Font::BannerText, "MS Sans Serif", 19, false, false, kWhite},
    {Font::Number, "Times New Roman", 64, true, true, 0},
    {Font::Mark, "Times New Roman", 64, true, true, kRed},
    {Font::Wording, "Times New Roman", 27, true, true, 0},
    {Font::Comment, "Times New Roman", 32, true, true, kWhite},
    {Font::Group, "Times New Roman", 16, true, true, 0},
    {Font::Field, "Times New Roman", 19, false, false, 0},
};

// The fewest screen pixels that the window's smallest text may cover when the window is drawn
// smaller to fit a screen: 12 (9 points at 96 dots per inch), the size of the smallest texts that
// desktops show of their own (Windows' 9-point Segoe UI; GNOME's and KDE's 10 and 11 points are
// larger). On a screen at the scale 1 that is the factor 0.75 for the smallest font on view, the
// group font of 16 pixels; at 1.25 it is 0.625, at 1.5 0.5 (smallestFactor(), screen_fit.h).
constexpr int kSmallestReadablePixels = 12;
// The fewest logical pixels that it may keep: below 5 the frames and margins that Qt's styles draw
// around the buttons' and fields' texts, in logical pixels at any factor, leave them no room
// (Fusion's buttons at the scale 3 and more). This decides from the scale 2.4 on, at 0.3125.
constexpr int kSmallestTextInWindow = 5;

// The smallest font on view, in the layout's pixels. The window font is not counted: no control on
// view shows it.
int smallestTextPixels() {
    int smallest = std::numeric_limits<int>::max();
    for (const FontRow& row : kFonts)
        if (row.font != Font::Window)
            smallest = std::min(smallest, row.pixels);
    return smallest;
}

// ---- Colours ----------------------------------------------------------------------------------
// The window has a fixed background, so it owns every colour drawn on it: with the desktop's
// colours a dark scheme would put light texts on the light window. These are the light colours
// of Qt's own palette, for the window and every control in it; start-up sets the window's
// background, and the texts of a colour of their own take it from the fonts above. Disabled
// texts are darker than Qt's (0xbebebe, 1.6:1 on a button), to keep 3:1 on buttons and fields.

struct ColourRow {
    QPalette::ColorRole role;
    QRgb active;
    QRgb inactive; // while another window has the focus
    QRgb disabled;
};

// clang-format off
constexpr ColourRow kColours[] = {
    {QPalette::WindowText,      0xff000000, 0xff000000, 0xff808080},
    {QPalette::Button,          0xffefefef, 0xffefefef, 0xffefefef},
    {QPalette::Light,           0xffffffff, 0xffffffff, 0xffffffff},
    {QPalette::Midlight,        0xffcacaca, 0xffcacaca, 0xffcacaca},
    {QPalette::Dark,            0xff9f9f9f, 0xff9f9f9f, 0xffbebebe},
    {QPalette::Mid,             0xffb8b8b8, 0xffb8b8b8, 0xffb8b8b8},
    {QPalette::Text,            0xff000000, 0xff000000, 0xff808080},
    {QPalette::BrightText,      0xffffffff, 0xffffffff, 0xffffffff},
    {QPalette::ButtonText,      0xff000000, 0xff000000, 0xff808080},
    {QPalette::Base,            0xffffffff, 0xffffffff, 0xffefefef},
    {QPalette::Window,          0xffefefef, 0xffefefef, 0xffefefef},
    {QPalette::Shadow,          0xff767676, 0xff767676, 0xffb1b1b1},
    {QPalette::Highlight,       0xff308cc6, 0xff308cc6, 0xff919191},
    {QPalette::HighlightedText, 0xffffffff, 0xffffffff, 0xffffffff},
    {QPalette::Link,            0xff0000ff, 0xff0000ff, 0xff0000ff},
    {QPalette::LinkVisited,     0xffff00ff, 0xffff00ff, 0xffff00ff},
    {QPalette::AlternateBase,   0xfff7f7f7, 0xfff7f7f7, 0xfff7f7f7},
    {QPalette::NoRole,          0xff000000, 0xff000000, 0xff000000},
    {QPalette::ToolTipBase,     0xffffffdc, 0xffffffdc, 0xffffffdc},
    {QPalette::ToolTipText,     0xff000000, 0xff000000, 0xff000000},
    {QPalette::PlaceholderText, 0x80000000, 0x80000000, 0x80000000},
};
// clang-format on

// ---- Controls ---------------------------------------------------------------------------------

enum class Kind { Picture, Label, Frame, GroupBox, Button, Field };

// Looks that differ from a control's kind's defaults.
enum Look : unsigned {
    Plain = 0,
    Hidden = 1 << 0,
    Disabled = 1 << 1,
    AutoSize = 1 << 2, // the control takes the size of its text or picture
    WordWrap = 1 << 3,
    Opaque = 1 << 4, // a label that fills its box with the window's colour
    RightAlign = 1 << 5,
};

struct ControlRow {
    const char* parent; // nullptr: the window itself
    const char* name;
    Kind kind;
    QRect geometry; // left, top, width, height, relative to the parent's whole rectangle
    const char* text;
    Font font;
    unsigned look;
    // What a screen reader calls the control; nullptr: Qt's own, a button's caption. A label is
    // always called by the text that it shows, which is what a screen reader reads out for it.
    const char* accessibleName;
};

constexpr const char* kHelpText = "Вводите числа в поля раздела \n"
                                  "\"Делители\" или \"Кратные\".  \n"
                                  "Если требуется дополнительное\n"
                                  "поле нажмите клавишу \"ENTER\".\n"
                                  "Если в поле нет числа, это не \n"
                                  "считается за ошибку.";

// In the order of creation, which is also the order of painting: each control is drawn over the
// controls before it, and the group boxes, created last, over all the rest.
// clang-format off
constexpr ControlRow kControls[] = {
    {nullptr, "Shape1", Kind::Frame, {20, 79, 452, 302}, "", Font::Inherited, Plain, "Рамка картинки"},
    {nullptr, "Image1", Kind::Picture, {0, 10, 800, 57}, "", Font::Inherited, AutoSize, "Делители и кратные"},
    {nullptr, "Label1", Kind::Label, {648, 16, 145, 48}, "Тренажер\nдля школы", Font::BannerText, AutoSize, nullptr},
    {nullptr, "Img_fon", Kind::Picture, {21, 80, 450, 300}, "", Font::Inherited, Plain, "Картинка"},
    {nullptr, "Img_quest", Kind::Picture, {32, 112, 17, 33}, "", Font::Inherited, Hidden, nullptr},
    {nullptr, "Img_help", Kind::Picture, {56, 112, 17, 33}, "", Font::Inherited, Hidden, nullptr},
    {nullptr, "Img_ok", Kind::Picture, {80, 112, 17, 33}, "", Font::Inherited, Hidden, nullptr},
    {nullptr, "Lbl_chislo", Kind::Label, {368, 390, 64, 72}, "20", Font::Number, AutoSize, nullptr},
    {nullptr, "Lbl_quest", Kind::Label, {50, 392, 319, 73}, "делители числа", Font::Wording, WordWrap, nullptr},
    {nullptr, "Lbl_comm", Kind::Label, {50, 328, 415, 41}, "делители числа", Font::Comment, WordWrap | RightAlign, nullptr},
    {nullptr, "GroupBox3", Kind::GroupBox, {632, 384, 139, 193}, " ", Font::Group, Plain, "Выход"},
    {"GroupBox3", "Button1", Kind::Button, {8, 160, 120, 25}, "Закрыть", Font::Inherited, Plain, nullptr},
    {nullptr, "GroupBox4", Kind::GroupBox, {20, 464, 450, 113}, "Делители", Font::Group, Plain, nullptr},
    {"GroupBox4", "Edit1", Kind::Field, {48, 24, 49, 29}, "22", Font::Field, Plain, "Ответ 1"},
    {"GroupBox4", "Edit2", Kind::Field, {128, 24, 49, 29}, "22", Font::Field, Plain, "Ответ 2"},
    {"GroupBox4", "Edit3", Kind::Field, {208, 24, 49, 29}, "22", Font::Field, Plain, "Ответ 3"},
    {"GroupBox4", "Edit4", Kind::Field, {288, 24, 49, 29}, "22", Font::Field, Plain, "Ответ 4"},
    {"GroupBox4", "Edit6", Kind::Field, {48, 64, 49, 29}, "22", Font::Field, Plain, "Ответ 6"},
    {"GroupBox4", "Edit7", Kind::Field, {128, 64, 49, 29}, "22", Font::Field, Plain, "Ответ 7"},
    {"GroupBox4", "Edit8", Kind::Field, {208, 64, 49, 29}, "22", Font::Field, Plain, "Ответ 8"},
    {"GroupBox4", "Edit9", Kind::Field, {288, 64, 49, 29}, "22", Font::Field, Plain, "Ответ 9"},
    {"GroupBox4", "Edit10", Kind::Field, {368, 64, 49, 29}, "22", Font::Field, Plain, "Ответ 10"},
    {"GroupBox4", "Edit5", Kind::Field, {368, 24, 49, 29}, "22", Font::Field, Plain, "Ответ 5"},
    {nullptr, "GroupBox1", Kind::GroupBox, {480, 80, 291, 193}, "Справка", Font::Group, Plain, nullptr},
    {"GroupBox1", "Label5", Kind::Label, {16, 32, 257, 145}, kHelpText, Font::Inherited, WordWrap | Opaque, nullptr},
    {nullptr, "GroupBox2", Kind::GroupBox, {480, 288, 291, 89}, "Ваша оценка", Font::Group, Plain, nullptr},
    {"GroupBox2", "Lbl_ocenka", Kind::Label, {187, 9, 64, 72}, "20", Font::Mark, AutoSize, nullptr},
    {nullptr, "GroupBox5", Kind::GroupBox, {480, 384, 139, 193}, " ", Font::Group, Plain, "Задания"},
    {"GroupBox5", "Button5", Kind::Button, {8, 128, 120, 25}, "Проверить", Font::Inherited, Plain, nullptr},
    {"GroupBox5", "Button6", Kind::Button, {8, 160, 120, 25}, "Новый пример", Font::Inherited, Disabled, nullptr},
    {"GroupBox5", "Button2", Kind::Button, {6, 16, 120, 25}, "Делители", Font::Inherited, Plain, nullptr},
    {"GroupBox5", "Button3", Kind::Button, {8, 48, 120, 25}, "Кратные", Font::Inherited, Plain, nullptr},
};
// clang-format on

// What a screen reader tells of a label besides its text: what the text is. The help text needs
// none; its group's caption already labels it.
struct DescriptionRow {
    const char* control;
    const char* description;
};

constexpr DescriptionRow kDescriptions[] = {
    {"Lbl_chislo", "Число"},
    {"Lbl_quest", "Задание"},
    {"Lbl_comm", "Комментарий"},
    {"Lbl_ocenka", "Оценка"},
};

// The pictures that controls hold from the start, each with the size of its art and the control
// whose box it fills when shown: the banner its own, the scenes the display area's. Each is
// decoded for the screen pixels of that box (builtInJpeg). The first view shows the banner and
// the task picture; the help and success pictures are first shown after a check, and are decoded
// once the window's first frame is on the screen (or when a check asks for them before that), so
// that the window appears without waiting for them.
enum class Decoded { BeforeFirstFrame, AfterFirstFrame };

struct PictureRow {
    const char* control;
    const char* resource;
    QSize art;
    const char* shownIn;
    Decoded decoded;
};

constexpr PictureRow kPictures[] = {
    {"Image1", ":/assets/banner.jpg", {800, 57}, "Image1", Decoded::BeforeFirstFrame},
    {"Img_quest", ":/assets/task.jpg", {450, 300}, "Img_fon", Decoded::BeforeFirstFrame},
    {"Img_help", ":/assets/help.jpg", {450, 300}, "Img_fon", Decoded::AfterFirstFrame},
    {"Img_ok", ":/assets/success.jpg", {450, 300}, "Img_fon", Decoded::AfterFirstFrame},
};

// The cycle of the Tab key over the window. The last field of the top row comes last among the
// fields.
constexpr const char* kTabOrder[] = {
    "Button1", "Edit1",  "Edit2", "Edit3",   "Edit4",   "Edit6",   "Edit7",   "Edit8",
    "Edit9",   "Edit10", "Edit5", "Button5", "Button6", "Button2", "Button3",
};

// ---- Building ---------------------------------------------------------------------------------

QFont fontOf(Font font, const QFont& base, const LayoutScale& scale) {
    for (const FontRow& row : kFonts) {
        if (row.font != font)
            continue;
        QFont made(base);
        made.setFamily(systemFace(row.face));
        made.setPixelSize(scale.fontPixels(row.pixels));
        made.setBold(row.bold);
        made.setItalic(row.italic);
        return made;
    }
    return base;
}

QRgb colourOf(Font font) {
    for (const FontRow& row : kFonts)
        if (row.font == font)
            return row.colour;
    return 0;
}

QPalette windowPalette() {
    QPalette colours;
    for (const ColourRow& row : kColours) {
        colours.setColor(QPalette::Active, row.role, QColor::fromRgba(row.active));
        colours.setColor(QPalette::Inactive, row.role, QColor::fromRgba(row.inactive));
        colours.setColor(QPalette::Disabled, row.role, QColor::fromRgba(row.disabled));
    }
    return colours;
}

// A control's place and size in the window. A frame keeps its pen of one pixel around what it
// frames: its inside scales, so that it still lies one pixel outside the display area.
QRect geometryOf(const ControlRow& row, const LayoutScale& scale) {
    if (row.kind == Kind::Frame)
        return scale.rect(row.geometry.marginsRemoved(QMargins(1, 1, 1, 1)))
            .marginsAdded(QMargins(1, 1, 1, 1));
    return scale.rect(row.geometry);
}

QWidget* create(Kind kind, QWidget* parent, const QString& text) {
    switch (kind) {
    case Kind::Picture:
        return new Picture(parent);
    case Kind::Label:
        return new Label(text, parent);
    case Kind::Frame:
        return new Frame(parent);
    case Kind::GroupBox:
        return new GroupBox(text, parent);
    case Kind::Button: {
        auto* button = new Button(text, parent);
        // Enter presses a button that has the focus. No button is the window's default.
        button->setAutoDefault(true);
        return button;
    }
    case Kind::Field: {
        auto* field = new Edit(text, parent);
        field->setMaxLength(std::numeric_limits<int>::max()); // a field sets no limit
        return field;
    }
    }
    return nullptr;
}

void applyLook(QWidget* control, const ControlRow& row) {
    if (auto* label = dynamic_cast<Label*>(control)) {
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignTop |
                            ((row.look & RightAlign) ? Qt::AlignRight : Qt::AlignLeft));
        label->setWordWrap(row.look & WordWrap);
        label->setAutoFillBackground(row.look & Opaque);
        label->setAutoSize(row.look & AutoSize);
    }
    if (auto* picture = dynamic_cast<Picture*>(control))
        picture->setAutoSize(row.look & AutoSize);
    if (row.look & Hidden)
        control->hide();
    if (row.look & Disabled)
        control->setEnabled(false);
}

template <typename Control> Control* find(const Form& form, const char* name) {
    auto* control = form.findChild<Control*>(QString::fromLatin1(name));
    Q_ASSERT_X(control, "buildForm1", name);
    return control;
}

// Every place, size, font and picture of the layout at the form's scale: once when the window is
// made, and once more if it is fitted again once on the screen (Form::fitToScreen).
void layOut(Form& form) {
    const LayoutScale& scale = form.layoutScale();
    form.setFont(fontOf(Font::Window, form.font(), scale));
    for (const ControlRow& row : kControls) {
        QWidget* control = find<QWidget>(form, row.name);
        control->setGeometry(geometryOf(row, scale));
        if (row.font != Font::Inherited)
            control->setFont(fontOf(row.font, control->parentWidget()->font(), scale));
    }
    // A label that sizes itself does so for its font, once every font is set.
    for (Label* label : form.findChildren<Label*>())
        label->setCaption(label->text());

    std::vector<Picture*> decodedLater;
    for (const PictureRow& row : kPictures) {
        auto* holder = find<Picture>(form, row.control);
        auto decode = [resource = QString::fromLatin1(row.resource), art = row.art,
                       shown = find<QWidget>(form, row.shownIn)->size(),
                       ratio = form.devicePixelRatioF()] {
            return builtInJpeg(resource, art, shown, ratio);
        };
        if (row.decoded == Decoded::BeforeFirstFrame) {
            holder->setPicture(decode());
        } else {
            holder->setPictureSource(decode);
            decodedLater.push_back(holder);
        }
    }
    // What shows a copy of a held picture shows it at its new size.
    for (const PictureRow& row : kPictures)
        if (std::strcmp(row.shownIn, row.control) != 0)
            find<Picture>(form, row.shownIn)->assignAgain();
    form.setFirstFrameHandler([decodedLater] {
        for (const Picture* holder : decodedLater)
            holder->picture();
    });
}

} // namespace

Form1Controls buildForm1(Form& form) {
    // Before any control exists: Qt asks the factories once for each object, when a screen
    // reader first looks at it.
    presentFormsAsWindows();
    presentFieldsToScreenReaders();
    form.setObjectName(QStringLiteral("Form1"));
    form.setWindowTitle(QString::fromUtf8(kCaption));
    form.setWindowIcon(windowIcon());
    form.setPalette(windowPalette()); // every control takes it from here

    for (const ControlRow& row : kControls) {
        QWidget* parent = row.parent ? find<QWidget>(form, row.parent) : &form;
        QWidget* control = create(row.kind, parent, QString::fromUtf8(row.text));
        control->setObjectName(QString::fromLatin1(row.name));
        if (const QRgb colour = colourOf(row.font)) {
            QPalette colours = control->palette();
            colours.setColor(QPalette::WindowText, QColor::fromRgb(colour));
            control->setPalette(colours);
        }
        if (row.accessibleName)
            control->setAccessibleName(QString::fromUtf8(row.accessibleName));
        applyLook(control, row);
    }

    for (const DescriptionRow& row : kDescriptions)
        find<QWidget>(form, row.control)
            ->setAccessibleDescription(QString::fromUtf8(row.description));

    for (std::size_t i = 1; i < std::size(kTabOrder); ++i)
        QWidget::setTabOrder(find<QWidget>(form, kTabOrder[i - 1]),
                             find<QWidget>(form, kTabOrder[i]));

    // One factor for the whole layout, chosen from the screen that the window opens on; every
    // place, size and font goes through it.
    form.fitToScreen(
        FitRule{kClientSize, smallestTextPixels(), kSmallestReadablePixels, kSmallestTextInWindow},
        [&form] { layOut(form); });
    form.setClientWidth(kStoredClientSize.width());
    form.setClientHeight(kStoredClientSize.height());

    // Each member named where it is filled, beside the name of its control: two controls of one
    // kind that changed places would still compile.
    return Form1Controls{
        .Image1 = find<Picture>(form, "Image1"),
        .Label1 = find<Label>(form, "Label1"),
        .Img_fon = find<Picture>(form, "Img_fon"),
        .Img_quest = find<Picture>(form, "Img_quest"),
        .GroupBox3 = find<QGroupBox>(form, "GroupBox3"),
        .Button1 = find<Button>(form, "Button1"),
        .GroupBox4 = find<QGroupBox>(form, "GroupBox4"),
        .Img_help = find<Picture>(form, "Img_help"),
        .Img_ok = find<Picture>(form, "Img_ok"),
        .Lbl_chislo = find<Label>(form, "Lbl_chislo"),
        .Shape1 = find<Frame>(form, "Shape1"),
        .Lbl_quest = find<Label>(form, "Lbl_quest"),
        .GroupBox1 = find<QGroupBox>(form, "GroupBox1"),
        .GroupBox2 = find<QGroupBox>(form, "GroupBox2"),
        .Edit1 = find<Edit>(form, "Edit1"),
        .Edit2 = find<Edit>(form, "Edit2"),
        .Edit3 = find<Edit>(form, "Edit3"),
        .Edit4 = find<Edit>(form, "Edit4"),
        .Edit6 = find<Edit>(form, "Edit6"),
        .Edit7 = find<Edit>(form, "Edit7"),
        .Edit8 = find<Edit>(form, "Edit8"),
        .Edit9 = find<Edit>(form, "Edit9"),
        .Edit10 = find<Edit>(form, "Edit10"),
        .Edit5 = find<Edit>(form, "Edit5"),
        .GroupBox5 = find<QGroupBox>(form, "GroupBox5"),
        .Button5 = find<Button>(form, "Button5"),
        .Button6 = find<Button>(form, "Button6"),
        .Label5 = find<Label>(form, "Label5"),
        .Lbl_ocenka = find<Label>(form, "Lbl_ocenka"),
        .Lbl_comm = find<Label>(form, "Lbl_comm"),
        .Button2 = find<Button>(form, "Button2"),
        .Button3 = find<Button>(form, "Button3"),
    };
}
