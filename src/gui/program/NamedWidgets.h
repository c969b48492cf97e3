#pragma once
// Controls and menu items carry fixed object names (the names the settings, the tests and the windows that add
// to another window's menus look them up by), so that they can be found.

#include <QAction>
#include <QLatin1String>
#include <QMenu>
#include <QString>

template <typename W> W* Named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A command of a menu.
inline QAction* MenuItem(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

// A sub-menu; the menu and the item that opens it share the name.
inline QMenu* SubMenu(QMenu* parent, const char* name, const QString& caption) {
    QMenu* menu = parent->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}
