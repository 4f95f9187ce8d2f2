/*
 * Frees a mail's attachments and refreshes them with deep copies, so that two mails never share
 * one.
 */
#include "data/KwMail.h"

#include "VxData.h"
#include "data/KwStaticInfo.h"

KwMail::~KwMail()
{
    clearAttachments();
}

void KwMail::clearAttachments()
{
    VxFreeVector(&attachments);
}

void KwMail::load(const KwMail* other)
{
    // Without the self check, clearAttachments would free the very attachments about to be copied.
    if (!other || other == this) return;
    isRead = other->isRead;
    isReceiveAttachment = other->isReceiveAttachment;
    clearAttachments();
    for (const KwAttachment* source : other->attachments) {
        KwAttachment* copy = new KwAttachment();
        copy->cardType = KwStaticInfo::shared()->getCardTypeByTypeID(source->typeID);
        copy->typeID = source->typeID;
        copy->amount = source->amount;
        copy->generalQuality = source->generalQuality;
        attachments.push_back(copy);
    }
}
