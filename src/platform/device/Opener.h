#pragma once

#include <string>

namespace tk {

/// Hands a web link or a file to the program that the system keeps for it.
class Opener {
public:
    virtual ~Opener() = default;

    /// False when the system has no opener, or it could not be started.
    virtual bool Open(const std::string& linkOrPath) = 0;
    /// Offers one file for printing or sending. A desktop has no share sheet, and simply opens the file.
    virtual bool Share(const std::string& path, const std::string& /*subject*/, const std::string& /*text*/) {
        return Open(path);
    }
};

}  // namespace tk
