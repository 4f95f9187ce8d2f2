/*
 * Frees the report's opponent here, where KwPlayer is a complete type.
 */
#include "data/KwMessage.h"

#include "data/KwPlayer.h"

KwMessage::~KwMessage()
{
    delete opponent;
}
