// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's floor for bench/startup: the main window's stored layout with its pictures, put
// into the state of the first view by plain Qt calls, and shown; no engine, no key preview, no
// handlers. What the real program takes beyond this window is what it adds itself.
#include "form1_layout.h"

#include <QApplication>

namespace {

// The first view of the real program, as its start-up leaves it.
void showFirstView(Form& form, const Form1Controls& ui) {
    form.setClientWidth(800);
    form.setClientHeight(600);
    form.setColor(QColor(241, 255, 255));
    ui.Img_fon->assign(*ui.Img_quest);
    ui.Lbl_quest->setCaption(QString::fromUtf8("Найдите делители  указанного числа:"));
    ui.Lbl_comm->setCaption(QString::fromUtf8("Новый пример"));
    ui.Lbl_ocenka->setCaption(QString());
    ui.Lbl_chislo->setCaption(QStringLiteral("36"));
    for (QLineEdit* field : ui.fields()) {
        field->clear();
        field->setVisible(field == ui.Edit1);
    }
    ui.Edit1->setFocus();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    Form form;
    showFirstView(form, buildForm1(form));
    form.show();
    return application.exec();
}
