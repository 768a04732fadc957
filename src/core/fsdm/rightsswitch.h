#pragma once
// The security switch "Yetkilendirme"/"Güvenlik Sistemi Devrede" read into RightsActive.

// A missing row counts as "0" (off). A read that fails leaves the rights on for the session and
// writes the error to the error log: a broken settings table must not open every form.
void LoadRightsSwitch();
