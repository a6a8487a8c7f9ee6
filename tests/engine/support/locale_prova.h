#pragma once
// The C library's locale set for a scope. The players' Italian locale writes and reads a comma as
// decimal separator in printf, strtod and their kin, which the toolkit sets from the desktop: the
// program's own number formats are checked under it.
#include <clocale>
#include <string>

namespace quintora::prova {

inline constexpr const char* LocaleItaliano = "it_IT.UTF-8";

// Sets every category of the C library's locale to `nome` until the end of the scope, then puts
// back the locale that was set before.
class ConLocale {
public:
    explicit ConLocale(const char* nome) : prima_(std::setlocale(LC_ALL, nullptr)) {
        impostato_ = std::setlocale(LC_ALL, nome) != nullptr;
    }
    ~ConLocale() { std::setlocale(LC_ALL, prima_.c_str()); }
    ConLocale(const ConLocale&) = delete;
    ConLocale& operator=(const ConLocale&) = delete;

    // False when the machine lacks the locale (scripts/setup.sh generates the Italian one).
    bool impostato() const { return impostato_; }

private:
    std::string prima_;
    bool impostato_ = false;
};

} // namespace quintora::prova
