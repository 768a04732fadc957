#pragma once
// Fixtures of the printing, export and layout tests of the list form base: a list with a
// password column, and a station whose launcher records what it is asked to open.
#include "stdformtest.h"
#include "testlauncher.h"

#include "core/dialogs/tfsifregir.h"
#include "platform/launcher.h"
#include "platform/paths.h"

#include <QFile>

namespace stddevprinttest {

// Three accounts (Ahmet, Mehmet, Ali) with a password column every output must leave out.
class TFCariSifre : public TFStdDev
{
    Q_OBJECT
public:
    explicit TFCariSifre(QWidget *parent = nullptr)
        : TFStdDev(parent)
    {
        setObjectName(QStringLiteral("FCariSifre"));
        setWindowTitle(QStringLiteral("Cari/Şifre Listesi"));
        tDBG->CommandText = QStringLiteral("SELECT KODU, ADI, 'gizli' AS SIFRESI FROM CARI WHERE KODU <> '121'");
        tDBG->eNotClrCT = true;
    }
};

inline void registerPrintFixtures()
{
    core::RegisterFormClass<TFCariSifre>(QStringLiteral("TFCariSifre"));
}

// The file station with a recording launcher.
struct PrintStation : stdformtest::FileStation {
    PrintStation()
        : launcher(std::make_shared<testsupport::RecordingLauncher>())
        , oldLauncher(nvx::setLauncher(launcher))
    {
        registerPrintFixtures();
    }
    ~PrintStation() { nvx::setLauncher(oldLauncher); }
    QString path(const QString &rel) const { return nvx::programPath(rel); }
    QByteArray read(const QString &rel) const
    {
        QFile f(path(rel));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The password dialog answers with this entry (confirmed); other modal forms go to `other`.
    void answerPasswords(const QString &entry, std::function<int(QWidget *)> other = {})
    {
        core::SetModalRunner([entry, other](QWidget *form) {
            if (form->inherits("TFSifreGir")) {
                EnteredPassword = entry;
                PasswordConfirmed = true;
                return 1;
            }
            return other ? other(form) : 1;
        });
    }
    std::shared_ptr<testsupport::RecordingLauncher> launcher;
    std::shared_ptr<nvx::Launcher> oldLauncher;
};

} // namespace stddevprinttest
