#include "app/archive/aggiorna_archivio.h"

#include <QDate>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSet>
#include <QVariant>
#include <vector>

#include "app/archive/archivio.h"
#include "platform/cartella.h"
#include "platform/leggi_impostazione.h"
#include "platform/pagina_risultati.h"
#include "platform/rete.h"

namespace quintora {

namespace {

struct Fallimento {
    QString perche;
};

QString erroreDi(const QSqlQuery& q) { return q.lastError().text(); }

void esegui(QSqlQuery& q) {
    if (!q.exec()) throw Fallimento{erroreDi(q)};
}

void esegui(QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    if (!q.exec(sql)) throw Fallimento{erroreDi(q)};
}

// Highest id of a table (0 when empty or every id is empty).
qint64 idMassimo(QSqlDatabase& db, const QString& tabella) {
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select max(id) from ") + tabella) || !q.next()) throw Fallimento{erroreDi(q)};
    return q.value(0).isNull() ? 0 : q.value(0).toLongLong();
}

void inserisciStaging(QSqlDatabase& db, qint64 id, const EstrazioneLetta& e) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into sestineTMP (id, estrazione, num1, num2, num3, num4, num5, num6, num7) "
                             "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    q.addBindValue(id);
    q.addBindValue(QString::fromStdString(e.estrazione));
    for (auto n : e.numeri) q.addBindValue(static_cast<int>(n));
    q.addBindValue(static_cast<int>(e.jolly));
    esegui(q);
}

struct Sorgente {
    std::vector<EstrazioneLetta> estrazioni;
    bool daFile = false;
    int massimo = 1;  // maximum of the progress bar
};

std::string oggiISO() { return QDate::currentDate().toString(Qt::ISODate).toStdString(); }

// Reads tmp.txt: two header lines, then one draw a line up to the first empty line or the end.
// Empty optional: the file is empty (to be deleted and replaced by the page).
std::optional<Sorgente> leggiImport(const QString& percorso) {
    // Not a file (a named pipe, a device), or far larger than a whole archive: refused unread.
    QFile file;
    if (!ApriFileProgramma(file, percorso, MassimoFileImport))
        throw Fallimento{QStringLiteral("tmp.txt non leggibile, non un file o oltre %1 byte").arg(MassimoFileImport)};
    const QByteArray tutto = file.readAll();
    if (file.error() != QFileDevice::NoError) throw Fallimento{QStringLiteral("tmp.txt: ") + file.errorString()};
    file.close();
    if (tutto.isEmpty()) return std::nullopt;

    QList<QByteArray> righe = tutto.split('\n');
    if (righe.last().isEmpty()) righe.removeLast();  // the line end of the last line
    Sorgente s;
    s.daFile = true;
    s.massimo = static_cast<int>(righe.size());
    for (qsizetype i = 2; i < righe.size(); ++i) {
        QByteArray riga = righe[i];
        if (riga.endsWith('\r')) riga.chop(1);
        if (riga.isEmpty()) break;
        std::string errore;
        auto e = LeggiRigaImport(std::string_view(riga.constData(), static_cast<std::size_t>(riga.size())), &errore);
        if (!e) throw Fallimento{QStringLiteral("tmp.txt riga %1: %2").arg(i + 1).arg(QString::fromStdString(errore))};
        if (!DataEstrazioneAmmessa(e->estrazione, oggiISO()))
            throw Fallimento{QStringLiteral("tmp.txt riga %1: data fuori dal periodo del gioco").arg(i + 1)};
        s.estrazioni.push_back(std::move(*e));
    }
    return s;
}

// The draws of a year's page. A page that can't be read stops the update at that year, so that the
// next update, which starts from the last archived year, reads it again; only the current year's
// page may not exist yet (404) or hold no draw yet. A past year's page without draws is not the
// year's page.
Sorgente leggiPagina(const QString& connessione, int anno, bool annoCorrente) {
    const auto base = ValoreImpostazione(connessione, QString::fromLatin1(ImpostazioneServerRisultati));
    if (!base || base->trimmed().isEmpty()) throw Fallimento{QStringLiteral("indirizzo del server dei risultati mancante")};
    const RispostaHTTP risposta = GetHTML(IndirizzoPaginaRisultati(*base, anno));
    if (!risposta.completata) throw Fallimento{QStringLiteral("pagina del %1: %2").arg(anno).arg(risposta.errore)};
    Sorgente s;
    if (risposta.stato != 200) {
        if (risposta.stato == 404 && annoCorrente) return s;
        throw Fallimento{QStringLiteral("pagina del %1: stato %2").arg(anno).arg(risposta.stato)};
    }
    const std::string oggi = oggiISO();
    for (auto& e : ParseSuperEnalottoHTML(risposta.testo))
        if (DataEstrazioneAmmessa(e.estrazione, oggi)) s.estrazioni.push_back(std::move(e));
    // Every past year had draws: a page of one that shows none is not a results page.
    if (s.estrazioni.empty() && !annoCorrente)
        throw Fallimento{QStringLiteral("pagina del %1 senza estrazioni").arg(anno)};
    s.massimo = std::max<int>(1, static_cast<int>(s.estrazioni.size()));
    return s;
}

// Date of the last draw in archive order; none when the archive is empty.
std::optional<QString> dataUltimaEstrazione(QSqlDatabase& db) {
    std::optional<QString> data;
    QString errore;
    if (!DataUltimaEstrazione(db, data, errore)) throw Fallimento{errore};
    return data;
}

struct EsitoPasso {
    int aggiunte = 0;
    int scartate = 0;
};

// One year step on the database, in one transaction.
EsitoPasso passoAnno(QSqlDatabase& db, const Sorgente& s, const AvanzamentoAggiornamento& avanzamento) {
    if (!db.transaction()) throw Fallimento{db.lastError().text()};
    try {
        esegui(db, QStringLiteral("delete from sestineTMP"));
        if (s.daFile) {
            qint64 id = idMassimo(db, QStringLiteral("sestine"));
            for (const auto& e : s.estrazioni) inserisciStaging(db, ++id, e);
        } else {
            qint64 ultimoId = idMassimo(db, QStringLiteral("sestineTMP"));
            for (const auto& e : s.estrazioni)
                if (!InserisciTMPSuper(db, e, &ultimoId)) throw Fallimento{db.lastError().text()};
        }

        // Merge in date order, so that ids follow the dates whatever the order of the source.
        struct Riga { QString data; std::array<int, 7> numeri; };
        std::vector<Riga> staged;
        {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            if (!q.exec(QStringLiteral("select estrazione, num1, num2, num3, num4, num5, num6, num7 "
                                       "from sestineTMP order by estrazione, id")))
                throw Fallimento{erroreDi(q)};
            while (q.next()) {
                Riga r;
                r.data = q.value(0).toString();
                for (int k = 0; k < 7; ++k) r.numeri[static_cast<std::size_t>(k)] = q.value(k + 1).toInt();
                staged.push_back(r);
            }
        }
        qint64 id = idMassimo(db, QStringLiteral("sestine"));
        // The archive grows only forwards: a draw dated before its last one and not in it (a typo of
        // the source, an old line of tmp.txt) would come after newer draws and be read as the newest.
        QString ultimaData = dataUltimaEstrazione(db).value_or(QString());
        // One draw per date: a date already archived (appended earlier in this update included) keeps
        // the draw it has. The archived dates are read once: a page may stage many thousands.
        QSet<QString> archiviate;
        {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            if (!q.exec(QStringLiteral("select distinct estrazione from sestine"))) throw Fallimento{erroreDi(q)};
            while (q.next()) archiviate.insert(q.value(0).toString());
        }
        QSqlQuery aggiungi(db);
        aggiungi.prepare(QStringLiteral("insert into sestine (id, estrazione, num1, num2, num3, num4, num5, num6, num7) "
                                        "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        EsitoPasso esito;
        int valore = 0;
        for (const Riga& r : staged) {
            const bool presente = r.numeri[0] == 0 || archiviate.contains(r.data);
            if (!presente && r.data < ultimaData) {
                ++esito.scartate;
            } else if (!presente) {
                aggiungi.addBindValue(++id);
                aggiungi.addBindValue(r.data);
                for (int n : r.numeri) aggiungi.addBindValue(n);
                esegui(aggiungi);
                archiviate.insert(r.data);
                ultimaData = r.data;
                ++esito.aggiunte;
            }
            if (avanzamento.avanza) avanzamento.avanza(++valore);
        }
        esegui(db, QStringLiteral("delete from sestineTMP"));
        if (!db.commit()) throw Fallimento{db.lastError().text()};
        return esito;
    } catch (...) {
        if (!db.rollback()) qWarning("rollback: %s", qPrintable(db.lastError().text()));
        throw;
    }
}

} // namespace

MessaggioAggiornamento MessaggioFineAggiornamento(const RisultatoAggiornamento& r) {
    if (r.esito == EsitoAggiornamento::Completato) {
        QString testo = QStringLiteral("Aggiornamento completato con successo!");
        if (r.scartate == 1)
            testo += QStringLiteral("\r1 estrazione non è stata aggiunta perché anteriore all'ultima dell'archivio.");
        else if (r.scartate > 1)
            testo += QStringLiteral("\r%1 estrazioni non sono state aggiunte perché anteriori all'ultima dell'archivio.").arg(r.scartate);
        return {testo, QStringLiteral("FINE AGGIORNAMENTO"), false};
    }
    return {QStringLiteral("Aggiornamento NON effettuato!"), QStringLiteral("Attenzione"), true};
}

bool InserisciTMPSuper(QSqlDatabase& db, const EstrazioneLetta& e, qint64* ultimoId) {
    try {
        const qint64 id = (ultimoId ? *ultimoId : idMassimo(db, QStringLiteral("sestineTMP"))) + 1;
        inserisciStaging(db, id, e);
        if (ultimoId) *ultimoId = id;
        return true;
    } catch (const Fallimento&) {
        return false;
    }
}

bool AggiornaParametriSestine(const QString& connessione, QString* errore) {
    QSqlDatabase db = QSqlDatabase::database(connessione, false);
    if (!db.isOpen() || !db.transaction()) {
        if (errore) *errore = QStringLiteral("database non disponibile");
        return false;
    }
    try {
        struct Riga { qint64 rowid; QVariant id; std::array<std::int16_t, 6> numeri; bool completa; };
        std::vector<Riga> righe;
        {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            if (!q.exec(QStringLiteral("select rowid, id, num1, num2, num3, num4, num5, num6, Pari, DisPari, somma "
                                       "from sestine order by id, rowid")))
                throw Fallimento{erroreDi(q)};
            while (q.next()) {
                Riga r;
                r.rowid = q.value(0).toLongLong();
                r.id = q.value(1);
                for (int k = 0; k < 6; ++k) r.numeri[static_cast<std::size_t>(k)] = NumeroArchiviato(q.value(k + 2).toLongLong());
                // A row without six valid numbers has no parameters to compute: it is left alone.
                r.completa = !SeiNumeriValidi(r.numeri) ||
                             (!q.value(8).isNull() && !q.value(9).isNull() && !q.value(10).isNull() && q.value(10).toInt() != 0);
                righe.push_back(r);
            }
        }
        // Empty ids sort first: the counter starts from the last row's id.
        qint64 contatore = righe.empty() || righe.back().id.isNull() ? 0 : righe.back().id.toLongLong();
        QSqlQuery assegnaId(db);
        assegnaId.prepare(QStringLiteral("update sestine set id = ? where rowid = ?"));
        QSqlQuery parametri(db);
        parametri.prepare(QStringLiteral("update sestine set Pari = ?, DisPari = ?, somma = ? where rowid = ?"));
        for (const Riga& r : righe) {
            if (r.id.isNull() || r.id.toLongLong() == 0) {
                assegnaId.addBindValue(++contatore);
                assegnaId.addBindValue(r.rowid);
                esegui(assegnaId);
            }
            if (!r.completa) {
                const auto p = CalcolaParametri(r.numeri);
                parametri.addBindValue(static_cast<int>(p.Pari));
                parametri.addBindValue(static_cast<int>(p.DisPari));
                parametri.addBindValue(static_cast<int>(p.somma));
                parametri.addBindValue(r.rowid);
                esegui(parametri);
            }
        }
        if (!db.commit()) throw Fallimento{db.lastError().text()};
        return true;
    } catch (const Fallimento& f) {
        db.rollback();
        if (errore) *errore = f.perche;
        return false;
    }
}

namespace {

RisultatoAggiornamento aggiornaArchivio(const QString& connessione, const QString& cartellaProgramma,
                                        const AvanzamentoAggiornamento& avanzamento, std::optional<int> annoCorrente) {
    RisultatoAggiornamento risultato;
    QSqlDatabase db = QSqlDatabase::database(connessione, false);
    if (!db.isOpen()) {
        risultato.dettaglio = QStringLiteral("database non aperto");
        return risultato;
    }

    // The last draw in archive order gives the first year.
    int primoAnno = 0;
    {
        std::optional<QString> ultima;
        try {
            ultima = dataUltimaEstrazione(db);
        } catch (const Fallimento& f) {
            risultato.dettaglio = f.perche;
            return risultato;
        }
        if (!ultima) {
            risultato.esito = EsitoAggiornamento::ArchivioVuoto;
            return risultato;
        }
        // A date out of the game's period would make the update ask for thousands of years, or
        // for none at all.
        const QString data = *ultima;
        if (!DataEstrazioneAmmessa(data.toStdString(), oggiISO())) {
            risultato.dettaglio = QStringLiteral("data dell'ultima estrazione non valida: %1").arg(data);
            return risultato;
        }
        primoAnno = data.left(4).toInt();
    }
    const int ultimoAnno = annoCorrente.value_or(QDate::currentDate().year());
    const QString percorsoImport = cartellaProgramma + QLatin1Char('/') + QLatin1String(NomeFileImport);

    try {
        for (int anno = primoAnno; anno <= ultimoAnno; ++anno) {
            std::optional<Sorgente> sorgente;
            if (QFile::exists(percorsoImport)) {
                sorgente = leggiImport(percorsoImport);
                if (!sorgente && !QFile::remove(percorsoImport))
                    throw Fallimento{QStringLiteral("tmp.txt vuoto non eliminabile")};
            }
            if (!sorgente) sorgente = leggiPagina(connessione, anno, anno == ultimoAnno);
            if (avanzamento.iniziaAnno) avanzamento.iniziaAnno(sorgente->massimo);
            const EsitoPasso esito = passoAnno(db, *sorgente, avanzamento);
            risultato.aggiunte += esito.aggiunte;
            risultato.scartate += esito.scartate;
            // Read once: later steps and updates read the pages.
            if (sorgente->daFile && !QFile::remove(percorsoImport))
                throw Fallimento{QStringLiteral("tmp.txt non eliminabile")};
        }
    } catch (const Fallimento& f) {
        risultato.dettaglio = f.perche;
        AggiornaParametriSestine(connessione);
        return risultato;
    }

    QString errore;
    if (!AggiornaParametriSestine(connessione, &errore)) {
        risultato.dettaglio = errore;
        return risultato;
    }
    risultato.esito = EsitoAggiornamento::Completato;
    return risultato;
}

} // namespace

RisultatoAggiornamento AggiornaArchivio(const QString& connessione, const QString& cartellaProgramma,
                                        const AvanzamentoAggiornamento& avanzamento, std::optional<int> annoCorrente) {
    // Out of memory anywhere: the year step in hand has been rolled back, the import file stays.
    try {
        return aggiornaArchivio(connessione, cartellaProgramma, avanzamento, annoCorrente);
    } catch (const std::bad_alloc&) {
        RisultatoAggiornamento risultato;
        risultato.dettaglio = QStringLiteral("memoria esaurita");
        return risultato;
    }
}

} // namespace quintora
