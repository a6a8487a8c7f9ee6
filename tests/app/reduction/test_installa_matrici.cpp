// The install of a matrices package stopped at each of its steps, as a kill or a power cut would
// stop it, then finished or undone by the recovery, by the next install or by the next start: the
// library is then the old one or the new one whole, and nothing set aside is lost. One install at
// a time: while another holds the lock, nothing is touched.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/main/avvio.h"
#include "app/reduction/matrici.h"
#include "platform/blocco_file.h"
#include "platform/cartella.h"
#include "support/pacchetti_matrici.h"
#include "support/supporto.h"

using namespace quintora;
using namespace quintora::prova;

namespace {

// Thrown by the step hook: the install stops there, as if the program had been killed.
struct Ucciso {};

void scrivi(const QString& percorso, const QByteArray& dati) {
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(dati);
}

const QByteArray Vecchia9 = MatriceTesto("9", "2", "3", {"1 2 3 4 5 6", "4 5 6 7 8 9"});
const QByteArray Vecchia10 = MatriceTesto("10", "3", "3", {"1 2 3 4 5 6", "5 6 7 8 9 10", "1 2 3 8 9 10"});
const QByteArray Nuova8 = MatriceTesto("8", "1", "4", {"1 2 3 4 5 6"});
const QByteArray Nuova9 = MatriceTesto("9", "1", "3", {"1 2 3 4 5 6"});
const QByteArray Nuova10 = MatriceTesto("10", "2", "3", {"1 2 3 4 5 6", "5 6 7 8 9 10"});
const QByteArray Nuova7 = MatriceTesto("7", "1", "5", {"1 2 3 4 5 6"});

QString voce(const char* nome, const QByteArray& dati) { return QString::fromLatin1(nome) + u'=' + QString::fromLatin1(dati.left(64)); }

// The library before the package: two matrices it replaces and a file of the player's.
const QStringList LibreriaVecchia{voce("09N_G3.mtr", Vecchia9), voce("10N_G3.mtr", Vecchia10),
                                  QStringLiteral("altro.txt=dell'utente")};
// After it: those two replaced, two files added.
const QStringList LibreriaNuova{voce("08N_G4.mtr", Nuova8), voce("09N_G3.mtr", Nuova9), voce("10N_G3.mtr", Nuova10),
                                voce("6X6_G5.cru", CruciverbaTesto(6, 1)), QStringLiteral("altro.txt=dell'utente")};

// A program folder with the old library and the package p.zip beside it.
struct Programma {
    QTemporaryDir dir;
    QString cartella = dir.filePath(QStringLiteral("matrici"));
    QString pacchetto = dir.filePath(QStringLiteral("p.zip"));
    QString appoggio = dir.filePath(QStringLiteral(".matrici-aggiornamento"));
    Programma() {
        QDir().mkdir(cartella);
        scrivi(cartella + "/09N_G3.mtr", Vecchia9);
        scrivi(cartella + "/10N_G3.mtr", Vecchia10);
        scrivi(cartella + "/altro.txt", "dell'utente");
        scrivi(pacchetto, ZipCon({{"08N_G4.mtr", Nuova8}, {"09N_G3.mtr", Nuova9}, {"10N_G3.mtr", Nuova10},
                                  {"6X6_G5.cru", CruciverbaTesto(6, 1)}}));
    }
    // Whether a replaced matrix is missing from the library: the kill fell between setting the old
    // file aside and moving the new one in.
    bool manca() const { return !QFileInfo::exists(cartella + "/09N_G3.mtr") || !QFileInfo::exists(cartella + "/10N_G3.mtr"); }
};

// Runs `azione` with the hook stopping it at step `k` (0: never); whether it was stopped.
template <typename F>
bool fermaAlPasso(int k, F&& azione) {
    ImpostaPassiInstallazioneMatrici([k](int passo) {
        if (passo == k) throw Ucciso{};
    });
    bool fermato = false;
    try {
        azione();
    } catch (const Ucciso&) {
        fermato = true;
    }
    ImpostaPassiInstallazioneMatrici({});
    return fermato;
}

// Stops the install at the first step that finds a replaced matrix missing from the library.
void fermaConMatriceMancante(Programma& p) {
    ImpostaPassiInstallazioneMatrici([&p](int) {
        if (p.manca()) throw Ucciso{};
    });
    bool fermato = false;
    try {
        InstallaPacchettoMatrici(p.pacchetto, p.cartella);
    } catch (const Ucciso&) {
        fermato = true;
    }
    ImpostaPassiInstallazioneMatrici({});
    QVERIFY(fermato);
    QVERIFY(p.manca());
}

} // namespace

class TestInstallaMatrici : public QObject {
    Q_OBJECT

private slots:
    void cleanup() {
        ImpostaPassiInstallazioneMatrici({});
        ImpostaSincronizzazioniMatrici({});
    }

    // Before the record of an install is written, each file it unpacked is on disk (fsync), and so
    // are the folders that hold them up to the program folder; then the record and its folder,
    // before any file of the library moves; after the moves, the folders they went through.
    void suDiscoPrimaDelRegistro() {
        Programma p;
        const QString registro = p.appoggio + "/installazione";
        QStringList sincronizzati;
        ImpostaSincronizzazioniMatrici([&](const QString& percorso) {
            QString voce = QDir(p.dir.path()).relativeFilePath(percorso);
            if (QFileInfo::exists(registro)) voce += QStringLiteral(" +registro");
            if (Fotografia(p.cartella) != LibreriaVecchia) voce += QStringLiteral(" +libreria cambiata");
            sincronizzati << voce;
        });
        QCOMPARE(InstallaPacchettoMatrici(p.pacchetto, p.cartella), EsitoPacchettoMatrici::Aggiornato);
        QCOMPARE(Fotografia(p.cartella), LibreriaNuova);
        QCOMPARE(sincronizzati, (QStringList{
                                    QStringLiteral(".matrici-aggiornamento/nuove/08N_G4.mtr"),
                                    QStringLiteral(".matrici-aggiornamento/nuove/09N_G3.mtr"),
                                    QStringLiteral(".matrici-aggiornamento/nuove/10N_G3.mtr"),
                                    QStringLiteral(".matrici-aggiornamento/nuove/6X6_G5.cru"),
                                    QStringLiteral(".matrici-aggiornamento/nuove"),
                                    QStringLiteral(".matrici-aggiornamento/vecchie"),
                                    QStringLiteral(".matrici-aggiornamento"),
                                    QStringLiteral("."),
                                    QStringLiteral(".matrici-aggiornamento/installazione +registro"),
                                    QStringLiteral(".matrici-aggiornamento +registro"),
                                    QStringLiteral("matrici +registro +libreria cambiata"),
                                    QStringLiteral(".matrici-aggiornamento/nuove +registro +libreria cambiata"),
                                    QStringLiteral(".matrici-aggiornamento/vecchie +registro +libreria cambiata"),
                                }));
    }

    // The install stopped at each step k in turn, then the recovery stopped at each step j of its
    // own in turn and run again: the library is old or new whole, the same whichever j, old while
    // the install had not yet recorded its checked files and new from then on. Some k leave a
    // matrix missing from the library until the recovery.
    void interrottaAOgniPasso() {
        QString esiti;  // per k: V (old) or N (new)
        bool mancava = false;
        for (int k = 1;; ++k) {
            QStringList dopoRipresa;
            for (int j = 1;; ++j) {
                Programma p;
                if (!fermaAlPasso(k, [&] { InstallaPacchettoMatrici(p.pacchetto, p.cartella); })) {
                    QCOMPARE(Fotografia(p.cartella), LibreriaNuova);  // it ran to the end before step k
                    QVERIFY(!QFileInfo::exists(p.appoggio));
                    QVERIFY2(esiti.contains(u'V') && esiti.endsWith(u'N') && !esiti.contains(QStringLiteral("NV")),
                             qPrintable(esiti));
                    QVERIFY(mancava);
                    return;
                }
                mancava = mancava || p.manca();
                const bool ripresaFermata = fermaAlPasso(j, [&] { QVERIFY(RiprendiInstallazioneMatrici(p.cartella)); });
                if (ripresaFermata) QVERIFY(RiprendiInstallazioneMatrici(p.cartella));
                const QStringList libreria = Fotografia(p.cartella);
                QVERIFY2(libreria == LibreriaVecchia || libreria == LibreriaNuova, qPrintable(libreria.join(u' ')));
                QVERIFY(!QFileInfo::exists(p.appoggio));
                if (dopoRipresa.isEmpty()) dopoRipresa = libreria;
                QVERIFY2(libreria == dopoRipresa, qPrintable(QStringLiteral("k=%1 j=%2").arg(k).arg(j)));
                if (!ripresaFermata) break;
            }
            esiti += dopoRipresa == LibreriaNuova ? u'N' : u'V';
        }
    }

    // The next install first finishes the interrupted one (stopped with a matrix missing), or
    // undoes it (stopped before it recorded its files), then installs its own package.
    void ripresaDallaProssimaInstallazione() {
        for (bool registrata : {true, false}) {
            Programma p;
            if (registrata)
                fermaConMatriceMancante(p);
            else
                QVERIFY(fermaAlPasso(1, [&] { InstallaPacchettoMatrici(p.pacchetto, p.cartella); }));
            const QString altro = p.dir.filePath(QStringLiteral("altro.zip"));
            scrivi(altro, ZipCon({{"07N_G5.mtr", Nuova7}}));
            QCOMPARE(InstallaPacchettoMatrici(altro, p.cartella), EsitoPacchettoMatrici::Aggiornato);
            QStringList attesa = registrata ? LibreriaNuova : LibreriaVecchia;
            attesa << voce("07N_G5.mtr", Nuova7);
            attesa.sort();
            QCOMPARE(Fotografia(p.cartella), attesa);
            QVERIFY(!QFileInfo::exists(p.appoggio));
        }
    }

    // What an install of an older version of the program left when it was killed between its two
    // moves: the old 10N_G3.mtr set aside with nothing in its place, the new 09N_G3.mtr already in
    // with the old one set aside. Even a package that is then refused first puts every set-aside
    // file back.
    void avanzoSenzaRegistro() {
        Programma p;
        QVERIFY(QDir().mkpath(p.appoggio + "/nuove"));
        QVERIFY(QDir().mkpath(p.appoggio + "/vecchie"));
        QVERIFY(QFile::rename(p.cartella + "/10N_G3.mtr", p.appoggio + "/vecchie/10N_G3.mtr"));
        scrivi(p.appoggio + "/nuove/10N_G3.mtr", Nuova10);
        QVERIFY(QFile::rename(p.cartella + "/09N_G3.mtr", p.appoggio + "/vecchie/09N_G3.mtr"));
        scrivi(p.cartella + "/09N_G3.mtr", Nuova9);
        scrivi(p.pacchetto, ZipCon({{"10N_G3.mtr", "spazzatura"}}));
        QCOMPARE(InstallaPacchettoMatrici(p.pacchetto, p.cartella), EsitoPacchettoMatrici::NonAggiornato);
        QCOMPARE(Fotografia(p.cartella), LibreriaVecchia);
        QVERIFY(!QFileInfo::exists(p.appoggio));
    }

    // The program's start finishes an install interrupted with a matrix missing, before any window
    // lists the matrices.
    void ripresaAllAvvio() {
        Ambiente amb;
        Programma p;
        QVERIFY(QDir(CartellaMatrici()).removeRecursively() || !QFileInfo::exists(CartellaMatrici()));
        QVERIFY(QFile::rename(p.cartella, CartellaMatrici()));
        p.cartella = CartellaMatrici();
        p.appoggio = amb.cartella() + "/.matrici-aggiornamento";
        fermaConMatriceMancante(p);
        QVERIFY(QFileInfo::exists(p.appoggio));
        DoppioInterfaccia ui;
        auto c = nuovoContesto();
        QVERIFY(AvviaProgramma(*c));
        QVERIFY(ui.mostrati.isEmpty());
        QCOMPARE(Fotografia(CartellaMatrici()), LibreriaNuova);
        QVERIFY(!QFileInfo::exists(p.appoggio));
    }

    // While another holder has the lock (here another object of this process; a second process
    // in test_form28), an install or a recovery touches nothing, not even what an interrupted
    // install left; once it is released, the recovery runs. A link in place of the lock file is
    // refused, never followed.
    void unaInstallazioneAllaVolta() {
        Programma p;
        fermaConMatriceMancante(p);
        const QString altro = p.dir.filePath(QStringLiteral("altro.zip"));
        scrivi(altro, ZipCon({{"07N_G5.mtr", Nuova7}}));
        {
            BloccoFile blocco;
            QCOMPARE(blocco.prendi(p.dir.filePath(QStringLiteral(".matrici-aggiornamento.blocco"))), EsitoBlocco::Preso);
            const QStringList prima = Fotografia(p.dir.path());
            QCOMPARE(InstallaPacchettoMatrici(altro, p.cartella), EsitoPacchettoMatrici::InCorso);
            QVERIFY(!RiprendiInstallazioneMatrici(p.cartella));
            QCOMPARE(Fotografia(p.dir.path()), prima);
        }
        QVERIFY(RiprendiInstallazioneMatrici(p.cartella));
        QCOMPARE(Fotografia(p.cartella), LibreriaNuova);

        QTemporaryDir fuori;
        const QString bersaglio = fuori.filePath(QStringLiteral("bersaglio"));
        scrivi(bersaglio, "di altri");
        QVERIFY(QFile::remove(p.dir.filePath(QStringLiteral(".matrici-aggiornamento.blocco"))));
        QVERIFY(QFile::link(bersaglio, p.dir.filePath(QStringLiteral(".matrici-aggiornamento.blocco"))));
        QCOMPARE(InstallaPacchettoMatrici(altro, p.cartella), EsitoPacchettoMatrici::NonAggiornato);
        QCOMPARE(Fotografia(p.cartella), LibreriaNuova);
        QCOMPARE(Fotografia(fuori.path()), QStringList{QStringLiteral("bersaglio=di altri")});
    }
};

QTEST_MAIN(TestInstallaMatrici)
#include "test_installa_matrici.moc"
