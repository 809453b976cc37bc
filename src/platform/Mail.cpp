/*
 * Keeps one installed-service pointer; while it is null, Instance falls back to an SmtpMail built
 * on first use.
 */
#include "platform/Mail.h"

#include "platform/SmtpMail.h"

namespace platform {

namespace {
Mail*& Installed() {
    static Mail* service = nullptr;
    return service;
}
}  // namespace

Mail& Mail::Instance() {
    if (Mail* service = Installed()) return *service;
    static SmtpMail local;
    return local;
}

void Mail::SetInstance(Mail* service) { Installed() = service; }

}  // namespace platform
