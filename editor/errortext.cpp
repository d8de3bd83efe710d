#include "errortext.h"

#include <cctype>
#include <filesystem>

std::string errortext(const std::string& message)
{
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

std::string errorcaption(const std::string& executablepath)
{
    std::string name = std::filesystem::path(executablepath).stem().string();
    for (std::size_t i = 1; i < name.size(); ++i)
        name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    return name;
}
