// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility/accessible_window.h"

#include "widgets/form.h"

#include <QAccessibleWidget>

namespace {

// Qt asks each installed factory for every class name of the object, most derived first; a
// Form declares no class of its own, so it is asked under "QWidget".
QAccessibleInterface* formAsWindow(const QString&, QObject* object) {
    auto* form = dynamic_cast<Form*>(object);
    if (!form || !form->isWindow())
        return nullptr;
    return new QAccessibleWidget(form, QAccessible::Window);
}

} // namespace

void presentFormsAsWindows() {
    static const bool installed = (QAccessible::installFactory(formAsWindow), true);
    Q_UNUSED(installed);
}
