/*
 * Holds the exact strings and answer codes the designed-report runners compare against and show:
 * the Raporlar section's list-right key, the design password's name, the refusal and info texts,
 * and the result codes of the TFRSor dialog.
 */
#pragma once
// Settings, passwords and messages of the designed-report runners, spelled exactly.
#include <QString>

namespace core::keys {

inline const QString kReportsSection = QStringLiteral("Raporlar");
// Read by CheckReportRight; only the value "1" limits reports.
inline const QString kReportsLimitedToListRight = QStringLiteral("Menudeki Raporlar Liste Yetkisi Ile Sinirli");
inline const QString kReportDesignPassword = QStringLiteral("FR Rapor Tasarım");

// Appended to the report name, so the refusal starts with the name.
inline const QString kNotAllowedSuffix = QStringLiteral(" raporunu almaya yetkili degilsiniz.");
inline const QString kDesignRefused = QStringLiteral("Tasarım Degistirme Yetkiniz Sistemde Bulunamadı.");
// Shown by SetupDetailQuery when a design has detail SQL but no MFIELD variable; DFIELD is
// reported the same way below.
inline const QString kNoMasterField = QStringLiteral("Detay SQL İçin Master Field Tanımlayınız : MFIELD ?");
inline const QString kNoDetailField = QStringLiteral("Detay SQL İçin Detay Field Tanımlayınız  : DFIELD ?");
inline const QString kAskCreateFrf = QStringLiteral("FRF dizaynı bulunmadı; şimdi siz oluşturmak ister misiniz ? ");
inline const QString kAskCreateFr3 = QStringLiteral("FR3 dizaynı bulunmadı; şimdi siz oluşturmak ister misiniz ? ");
inline const QString kDesignCreated = QStringLiteral("Dizayn Dosyası Yaratıldı ; Rapor İçin FSDM.q tablosunu kullanınız...");

// Answers of the question dialog TFRSor.
constexpr int kAnswerPreview = 11;
// ChooseAction maps these codes; any other result, 11 included, means preview.
constexpr int kAnswerCancel = 12;
constexpr int kAnswerDesign = 13;
constexpr int kAnswerPrint = 14;

} // namespace core::keys
