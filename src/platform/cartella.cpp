#include "platform/cartella.h"

#include <QCoreApplication>
#include <QDir>

namespace quintora {
namespace {
QString& sostituta() {
    static QString cartella;
    return cartella;
}
} // namespace

QString CartellaProgramma() {
    if (!sostituta().isEmpty()) return sostituta();
    return QCoreApplication::applicationDirPath();
}

QString PercorsoProgramma(const QString& nome) { return QDir(CartellaProgramma()).filePath(nome); }

void ImpostaCartellaProgramma(const QString& cartella) { sostituta() = cartella; }

} // namespace quintora
