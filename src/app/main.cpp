#include <QApplication>
#include <cstdio>

#include "app/windows.h"
#include "platform/data/data.h"
#include "platform/ui/messages.h"
#include "platform/ui/registry.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    set_program_names();
    register_all_windows();
    try {
        orbisk::ui::show_window(QStringLiteral("frmLogin"));
    } catch (const orbisk::data::DbError& e) {
        const QString text = QStringLiteral("The data source \"Zol_DB\" could not be reached:\n%1").arg(e.text());
        std::fprintf(stderr, "%s\n", qPrintable(text));
        orbisk::ui::msg_box(text, orbisk::ui::Icon::Critical);
        return 2;
    }
    return app.exec();
}
