// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of bench/startup: the program's first view written as any plain Qt Widgets program
// would write it, with none of the program's code. The same widgets at the same places with the
// same texts and fonts, the same four JPEG pictures decoded with libjpeg before the window shows,
// Qt's own QLabel, QFrame, QGroupBox, QPushButton and QLineEdit, and nothing else: no icon, no
// key handling, no accessible names, no engine. What the program takes beyond this window is
// what its own code costs, or saves.
//
// Its widgets bear the names of the program's controls, so that `plain_qt_window --describe`
// prints what the window shows instead of running it, and floor_test compares that with the
// program's own window.
#include "widget_description.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <cstdio>

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>

namespace {

// libjpeg's own error handling, which prints the reason and ends the process, is what a plain
// program that decodes its own built-in pictures would keep.
QImage decodeJpeg(const QString& resource) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no picture %s", qPrintable(resource));
    const QByteArray data = file.readAll();

    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    QImage image(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                 QImage::Format_RGB888);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}

QFont font(const char* family, int pixels, bool boldItalic) {
    QFont made(QString::fromLatin1(family));
    made.setPixelSize(pixels);
    made.setBold(boldItalic);
    made.setItalic(boldItalic);
    return made;
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette colours = widget->palette();
    colours.setColor(QPalette::WindowText, colour);
    widget->setPalette(colours);
}

QLabel* picture(QWidget* parent, const char* name, const QRect& place, const QPixmap& pixmap) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setPixmap(pixmap);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLabel* label(QWidget* parent, const char* name, const QRect& place, const char* text,
              Qt::Alignment alignment, bool wordWrap) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place);
    label->setAlignment(alignment | Qt::AlignTop);
    label->setWordWrap(wordWrap);
    return label;
}

QGroupBox* group(QWidget* parent, const char* name, const QRect& place, const char* title,
                 const QFont& font) {
    auto* box = new QGroupBox(QString::fromUtf8(title), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(place);
    box->setFont(font);
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const QRect& place, const char* text) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    return button;
}

QLineEdit* field(QWidget* parent, const QString& name, const QRect& place, const QFont& font,
                 bool visible) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setGeometry(place);
    field->setFont(font);
    field->setVisible(visible);
    return field;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);

    const QPixmap banner = QPixmap::fromImage(decodeJpeg(QStringLiteral(":/pictures/banner.jpg")));
    const QPixmap task = QPixmap::fromImage(decodeJpeg(QStringLiteral(":/pictures/task.jpg")));
    const QPixmap help = QPixmap::fromImage(decodeJpeg(QStringLiteral(":/pictures/help.jpg")));
    const QPixmap success =
        QPixmap::fromImage(decodeJpeg(QStringLiteral(":/pictures/success.jpg")));

    QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                Qt::WindowStaysOnTopHint);
    window.setWindowTitle(QString::fromUtf8(" Тренажер \"Делимчик\""));
    window.setFixedSize(800, 600);
    window.setFont(font("MS Sans Serif", 11, false));
    QPalette colours = window.palette();
    colours.setColor(QPalette::Window, QColor(241, 255, 255));
    window.setPalette(colours);
    window.setAutoFillBackground(true);

    auto* frame = new QFrame(&window);
    frame->setObjectName(QStringLiteral("Shape1"));
    frame->setGeometry(20, 79, 452, 302);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    setTextColour(frame, Qt::black);
    picture(&window, "Image1", {0, 10, 800, 57}, banner);
    QLabel* title =
        label(&window, "Label1", {648, 16, 145, 48}, "Тренажер\nдля школы", Qt::AlignLeft, false);
    title->setFont(font("MS Sans Serif", 19, false));
    setTextColour(title, Qt::white);
    title->adjustSize();
    picture(&window, "Img_fon", {21, 80, 450, 300}, task);
    picture(&window, "Img_quest", {32, 112, 17, 33}, task)->hide();
    picture(&window, "Img_help", {56, 112, 17, 33}, help)->hide();
    picture(&window, "Img_ok", {80, 112, 17, 33}, success)->hide();

    QLabel* number = label(&window, "Lbl_chislo", {368, 390, 64, 72}, "36", Qt::AlignLeft, false);
    number->setFont(font("Times New Roman", 64, true));
    number->adjustSize();
    QLabel* wording = label(&window, "Lbl_quest", {50, 392, 319, 73},
                            "Найдите делители  указанного числа:", Qt::AlignLeft, true);
    wording->setFont(font("Times New Roman", 27, true));
    QLabel* comment =
        label(&window, "Lbl_comm", {50, 328, 415, 41}, "Новый пример", Qt::AlignRight, true);
    comment->setFont(font("Times New Roman", 32, true));
    setTextColour(comment, Qt::white);

    const QFont groupFont = font("Times New Roman", 16, true);
    QGroupBox* exit = group(&window, "GroupBox3", {632, 384, 139, 193}, " ", groupFont);
    button(exit, "Button1", {8, 160, 120, 25}, "Закрыть");

    QGroupBox* answers = group(&window, "GroupBox4", {20, 464, 450, 113}, "Делители", groupFont);
    const QFont fieldFont = font("Times New Roman", 19, false);
    QLineEdit* first = nullptr;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 5; ++column) {
            QLineEdit* made = field(answers, QStringLiteral("Edit%1").arg(1 + column + 5 * row),
                                    {48 + 80 * column, 24 + 40 * row, 49, 29}, fieldFont,
                                    row == 0 && column == 0);
            first = first ? first : made;
        }

    QGroupBox* helpBox = group(&window, "GroupBox1", {480, 80, 291, 193}, "Справка", groupFont);
    QLabel* helpText = label(helpBox, "Label5", {16, 32, 257, 145},
                             "Вводите числа в поля раздела \n"
                             "\"Делители\" или \"Кратные\".  \n"
                             "Если требуется дополнительное\n"
                             "поле нажмите клавишу \"ENTER\".\n"
                             "Если в поле нет числа, это не \n"
                             "считается за ошибку.",
                             Qt::AlignLeft, true);
    helpText->setAutoFillBackground(true);

    QGroupBox* markBox = group(&window, "GroupBox2", {480, 288, 291, 89}, "Ваша оценка", groupFont);
    // Empty until a check. Qt sizes a label that has never had a text to one blank character, and
    // one whose text was emptied to no width, as the program's mark is at start.
    QLabel* mark = label(markBox, "Lbl_ocenka", {187, 9, 64, 72}, "5", Qt::AlignLeft, false);
    mark->setFont(font("Times New Roman", 64, true));
    setTextColour(mark, Qt::red);
    mark->setText(QString());
    mark->adjustSize();

    QGroupBox* tasks = group(&window, "GroupBox5", {480, 384, 139, 193}, " ", groupFont);
    button(tasks, "Button5", {8, 128, 120, 25}, "Проверить");
    button(tasks, "Button6", {8, 160, 120, 25}, "Новый пример")->setEnabled(false);
    button(tasks, "Button2", {6, 16, 120, 25}, "Делители");
    button(tasks, "Button3", {8, 48, 120, 25}, "Кратные");

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->geometry().center() - window.rect().center());
    window.show();
    first->setFocus();
    if (application.arguments().contains(QLatin1String("--describe"))) {
        std::fputs(QJsonDocument(describeWindow(window)).toJson().constData(), stdout);
        return 0;
    }
    return application.exec();
}
