#pragma once
// What the tests of the archive update share: a temporary program folder with its own database
// (the draw tables and the settings), two seeded draws of late 2024, the draws the fixture pages add
// to them, and the closing message of a completed update.
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "support/pagine_risultati.h"

namespace quintora::prova {

// A temporary program folder with a database holding the draw tables and the settings table.
class Archivio {
public:
    explicit Archivio(const QString& server) {
        QVERIFY2(cartella.isValid(), "cartella temporanea");
        nome = QStringLiteral("prova_%1").arg(++contatore);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(cartella.filePath(QStringLiteral("archivio.db")));
        QVERIFY(db.open());
        const QString campi = QStringLiteral("(id INTEGER, estrazione TEXT, num1 INTEGER, num2 INTEGER, num3 INTEGER, "
                                             "num4 INTEGER, num5 INTEGER, num6 INTEGER, num7 INTEGER, Pari INTEGER, "
                                             "DisPari INTEGER, somma INTEGER)");
        esegui(QStringLiteral("create table sestine ") + campi);
        esegui(QStringLiteral("create table sestineTMP ") + campi);
        esegui(QStringLiteral("create table impostazioni (chiave TEXT PRIMARY KEY, valore TEXT)"));
        if (!server.isNull()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("insert into impostazioni values ('indirizzo_risultati', ?)"));
            q.addBindValue(server);
            QVERIFY(q.exec());
        }
    }
    ~Archivio() {
        QSqlDatabase::database(nome, false).close();
        QSqlDatabase::removeDatabase(nome);
    }
    void esegui(const QString& sql) {
        QSqlQuery q(QSqlDatabase::database(nome));
        QVERIFY2(q.exec(sql), qPrintable(sql));
    }
    // id|date|numbers and jolly|Pari DisPari somma, in id order.
    QStringList sestine(const QString& tabella = QStringLiteral("sestine")) const {
        QStringList righe;
        QSqlQuery q(QSqlDatabase::database(nome));
        q.exec(QStringLiteral("select id, estrazione, num1, num2, num3, num4, num5, num6, num7, Pari, DisPari, somma from ") +
               tabella + QStringLiteral(" order by id"));
        while (q.next()) {
            QStringList p;
            for (int k = 0; k < 12; ++k) p << (q.value(k).isNull() ? QStringLiteral("-") : q.value(k).toString());
            righe << p.mid(0, 2).join(QLatin1Char('|')) + QLatin1Char('|') + p.mid(2, 7).join(QLatin1Char(' ')) +
                         QLatin1Char('|') + p.mid(9).join(QLatin1Char(' '));
        }
        return righe;
    }
    // Rows with ids 1, 2, … from the values that follow the id ("'2026-01-03', 1, 13, …").
    void inserisci(const QStringList& valori) {
        for (int i = 0; i < valori.size(); ++i) esegui(QStringLiteral("insert into sestine values (%1, %2)").arg(i + 1).arg(valori[i]));
    }
    // id|date of every row, in id order.
    QStringList idEDate() const {
        QStringList r;
        for (const QString& riga : sestine()) r << riga.section(QLatin1Char('|'), 0, 1);
        return r;
    }
    void scriviImport(const QByteArray& contenuto) {
        QFile f(cartella.filePath(QStringLiteral("tmp.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenuto);
    }
    bool importPresente() const { return QFile::exists(cartella.filePath(QStringLiteral("tmp.txt"))); }

    QTemporaryDir cartella;
    QString nome;
    static inline int contatore = 0;
};

// Two archived draws of late 2024; the second still lacks its parameters.
inline void semina(Archivio& a) {
    a.esegui(QStringLiteral("insert into sestine values (1, '2024-12-28', 4, 15, 26, 37, 48, 59, 70, 3, 3, 189)"));
    a.esegui(QStringLiteral("insert into sestine values (2, '2024-12-31', 1, 2, 3, 4, 5, 6, 7, NULL, NULL, NULL)"));
}

inline const QStringList archivioSeminato = {
    QStringLiteral("1|2024-12-28|4 15 26 37 48 59 70|3 3 189"),
    QStringLiteral("2|2024-12-31|1 2 3 4 5 6 7|3 3 21"),
};
inline const QStringList nuove2025 = {
    QStringLiteral("3|2025-12-11|12 23 34 45 56 67 78|3 3 237"),
    QStringLiteral("4|2025-12-13|5 10 22 36 81 90 1|4 2 244"),
    QStringLiteral("5|2025-12-27|2 8 19 41 55 70 33|3 3 195"),
    QStringLiteral("6|2025-12-30|3 14 27 45 60 88 9|3 3 237"),
};
inline const QStringList nuove2026 = {
    QStringLiteral("7|2026-01-03|1 13 24 35 46 57 68|2 4 176"),
    QStringLiteral("8|2026-01-05|6 17 28 39 50 61 72|3 3 201"),
};

inline QString quante(int n) { return n == 0 ? QStringLiteral("nessuna") : QString::number(n); }
// The closing message of a completed update; `daFile` the draws that came from tmp.txt, when read.
inline QString completato(int aggiunte, const QString& note = {}, std::optional<int> daFile = std::nullopt) {
    return (note.isEmpty() ? QStringLiteral("Aggiornamento completato con successo!") : QStringLiteral("Aggiornamento completato.")) +
           QStringLiteral("\rEstrazioni aggiunte: %1.").arg(quante(aggiunte)) +
           (daFile ? QStringLiteral("\rDal file tmp.txt: %1.").arg(quante(*daFile)) : QString()) + note;
}


} // namespace quintora::prova
