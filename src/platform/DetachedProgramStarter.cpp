/*
 * Starts a program through QProcess, converting its path, arguments and working folder from the
 * file-name encoding, and returns whether the start succeeded.
 */
#include "platform/DetachedProgramStarter.h"

#include "platform/Cp1252.h"

#include <QProcess>
#include <QStringList>

bool DetachedProgramStarter::Start(const std::string& Program, const std::vector<std::string>& Arguments,
                                   const std::string& Folder) {
    QStringList arguments;
    for (const std::string& argument : Arguments)
        arguments << FromFileName(argument);
    return QProcess::startDetached(FromFileName(Program), arguments, FromFileName(Folder));
}
