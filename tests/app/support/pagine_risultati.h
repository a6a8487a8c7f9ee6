#pragma once
// The results pages of tests/data/risultati, as the tests of the archive update serve them.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace quintora::prova {

inline const QString PercorsoAnno = QStringLiteral("/superenalotto/risultati/archivio-superenalotto-");

// A page of tests/data/risultati; a missing one ends the test run.
inline QByteArray PaginaDiProva(const QString& nome) {
    QFile f(QStringLiteral(QUINTORA_TEST_DATA "/risultati/") + nome);
    if (!f.open(QIODevice::ReadOnly)) qFatal("fixture mancante: %s", qPrintable(nome));
    return f.readAll();
}

// What the update says of the draw elements of archivio-2025.html that it could not take, in page
// order (the section of the closing message, with its leading blank line).
inline const QString Note2025 = QStringLiteral("\r\rEstrazioni non aggiunte:"
                                               "\r23/12/2025: mancano dei numeri."
                                               "\r2/12/2025: la data non si legge."
                                               "\r31/11/2025: la data non esiste."
                                               "\r20/12/2025: mancano dei numeri."
                                               "\r18/12/2025: un numero è ripetuto.");

} // namespace quintora::prova
