#pragma once
// What the archive window tests share: a temporary program folder holding a copy of the shipped
// database opened as DbArchivio, and plain helpers that read and write table sestine directly.
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <QtTest>
#include <array>
#include <deque>
#include <vector>

#include "platform/cartella.h"
#include "platform/database.h"
#include "platform/messaggi.h"
#include "support/supporto.h"

namespace quintora::prova {

// The shared message double; OK-only boxes need no scripted answer here.
struct MessaggiFinti : DoppioInterfaccia {
    MessaggiFinti() { confermaAutomatica = true; }
};

// One row of sestine as the tests write and read it.
struct Riga {
    int id = 0;
    QString data;
    std::array<int, 7> num{};  // num1..num6, num7
    int pari = 0, dispari = 0, somma = 0;
};

// A copy of the shipped database in a temporary program folder, open as DbArchivio.
class ArchivioProva {
public:
    ArchivioProva() {
        QVERIFY(cartella.isValid());
        const QString db = cartella.filePath(NomeFileArchivio);
        QVERIFY(QFile::copy(QStringLiteral(QUINTORA_SHIPPED_DB), db));
        QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
        ImpostaCartellaProgramma(cartella.path());
        QString errore;
        aperto = ApriDbArchivio(db, errore);
        QVERIFY2(aperto, qPrintable(errore));
    }
    ~ArchivioProva() {
        ChiudiDbArchivio();
        ImpostaCartellaProgramma(QString());
    }

    static void esegui(const QString& sql, const QVariantList& valori = {}) {
        QSqlQuery q(DbArchivio());
        QVERIFY2(q.prepare(sql), qPrintable(q.lastError().text()));
        for (const QVariant& v : valori) q.addBindValue(v);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
    static int intero(const QString& sql) {
        QSqlQuery q(DbArchivio());
        if (!q.exec(sql) || !q.next()) return -1;
        return q.value(0).toInt();
    }
    static void svuota() { esegui(QStringLiteral("delete from sestine")); }

    // Appends draws with ids following the highest; numbers as given, parameters computed.
    static void aggiungi(const std::vector<std::array<int, 6>>& sestine, const QString& data = QStringLiteral("2020-01-07")) {
        int id = intero(QStringLiteral("select coalesce(max(id), 0) from sestine"));
        QSqlDatabase db = DbArchivio();
        db.transaction();
        for (const auto& s : sestine) {
            int pari = 0, somma = 0;
            for (int n : s) {
                pari += n % 2 == 0 ? 1 : 0;
                somma += n;
            }
            esegui(QStringLiteral("insert into sestine (id, estrazione, num1, num2, num3, num4, num5, num6, num7, Pari, "
                                  "DisPari, somma) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {++id, data, s[0], s[1], s[2], s[3], s[4], s[5], 1, pari, 6 - pari, somma});
        }
        db.commit();
    }

    // Every row in id order.
    static std::vector<Riga> righe() {
        std::vector<Riga> r;
        QSqlQuery q(DbArchivio());
        q.exec(QStringLiteral("select id, estrazione, num1, num2, num3, num4, num5, num6, num7, Pari, DisPari, somma "
                              "from sestine order by id"));
        while (q.next()) {
            Riga x;
            x.id = q.value(0).toInt();
            x.data = q.value(1).toString();
            for (int k = 0; k < 7; ++k) x.num[static_cast<std::size_t>(k)] = q.value(2 + k).toInt();
            x.pari = q.value(9).toInt();
            x.dispari = q.value(10).toInt();
            x.somma = q.value(11).toInt();
            r.push_back(x);
        }
        return r;
    }

    QTemporaryDir cartella;
    bool aperto = false;
};

// ---- plain statistics over rows in id order, positions da..a (1-based, inclusive) ----

inline bool contiene(const Riga& r, int n) {
    for (int k = 0; k < 6; ++k)
        if (r.num[static_cast<std::size_t>(k)] == n) return true;
    return false;
}

inline std::array<int, 91> ritardiSemplici(const std::vector<Riga>& righe, int da, int a) {
    std::array<int, 91> rit{};
    for (int n = 1; n <= 90; ++n) {
        int c = 0;
        for (int p = a; p >= da && !contiene(righe[static_cast<std::size_t>(p - 1)], n); --p) ++c;
        rit[static_cast<std::size_t>(n)] = c;
    }
    return rit;
}

inline std::array<int, 91> presenzeSemplici(const std::vector<Riga>& righe, int da, int a) {
    std::array<int, 91> pres{};
    for (int p = da; p <= a; ++p)
        for (int k = 0; k < 6; ++k) {
            const int v = righe[static_cast<std::size_t>(p - 1)].num[static_cast<std::size_t>(k)];
            if (v >= 1 && v <= 90) ++pres[static_cast<std::size_t>(v)];
        }
    return pres;
}

// The numbers ordered by value (descending or ascending), ties by ascending number: place k at [k].
inline std::array<int, 91> ordina(const std::array<int, 91>& valori, bool decrescente) {
    std::vector<int> numeri;
    for (int n = 1; n <= 90; ++n) numeri.push_back(n);
    std::stable_sort(numeri.begin(), numeri.end(), [&](int x, int y) {
        const int vx = valori[static_cast<std::size_t>(x)], vy = valori[static_cast<std::size_t>(y)];
        return decrescente ? vx > vy : vx < vy;
    });
    std::array<int, 91> r{};
    for (int k = 1; k <= 90; ++k) r[static_cast<std::size_t>(k)] = numeri[static_cast<std::size_t>(k - 1)];
    return r;
}

inline QString testoLista(const std::array<int, 91>& classifica) {
    QString t;
    for (int k = 1; k <= 90; ++k) t += QStringLiteral(" %1,").arg(classifica[static_cast<std::size_t>(k)]);
    return t;
}

} // namespace quintora::prova
