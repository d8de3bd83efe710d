#include "errortext.h"

#include <cctype>

std::string errortext(const std::string& message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

// Either separator ends a folder, so that a Windows path gives the same caption on every system.
std::string errorcaption(const std::string& executablepath)
{
    std::string name = executablepath.substr(executablepath.find_last_of("/\\") + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0 && name != "..")
        name.erase(dot);
    for (std::size_t i = 1; i < name.size(); ++i)
        name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    return name;
}
