// The user's profile.
#include "app/profile.h"

std::unique_ptr<QSettings> OpenProfile() {
    return std::make_unique<QSettings>(QString::fromUtf8(profile::kOrganization),
                                       QString::fromUtf8(profile::kApplication));
}
