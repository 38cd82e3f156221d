// A language module for the tests of the language table. One build serves as many modules as
// it is copied to: a module named "QL<n>.LAN" is the language n (id n << 8). Built with
// LANGMODULE_BADHANDSHAKE it refuses the handshake; built with LANGMODULE_NOENTRY it lacks
// the entry point.
//
// For its language it answers for the double-byte codes 0x8140-0x81FF: class 0x0n15 (its
// language in bits 8-11), a width of a third of the em along the line, result 0x0001 and offset
// 7; font library 5 for the class words of its language; 0x81 lead bytes are its double-byte
// characters; the double-byte form of a code c is 0x8100 + c.
#include "outside/quillanrecords/lineenv.h"
#include "textengine/include/extlanguage.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int g_nMessageCount[64] = {};

std::string ModulePath()
{
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(&ModulePath), &info) && info.dli_fname)
        return info.dli_fname;
    return std::string();
}

[[maybe_unused]] WORD Language()
{
    const std::string path = ModulePath();
    const std::string name = path.substr(path.rfind('/') + 1);
    return name.compare(0, 2, "QL") != 0 ? 0 : WORD(std::atoi(name.c_str() + 2) << 8);
}

} // namespace

// How often each message came: the tests read it through dlsym.
extern "C" __attribute__((visibility("default"))) int LangModuleMessageCount(int nMessage)
{
    return nMessage >= 0 && nMessage < 64 ? g_nMessageCount[nMessage] : 0;
}

#ifndef LANGMODULE_NOENTRY
extern "C" __attribute__((visibility("default"))) int MLMessageProc(MLMESSAGE* pMsg)
{
    if (pMsg->wMessage < 64)
        ++g_nMessageCount[pMsg->wMessage];
    const WORD language = Language();
    switch (pMsg->wMessage) {
    case MLMSG_HANDSHAKE:
#ifdef LANGMODULE_BADHANDSHAKE
        return 0;
#else
        if (pMsg->wHandshake != 1 || std::memcmp(pMsg->pParam1, MLIDENTIFICATION, sizeof(MLIDENTIFICATION)) != 0)
            return 0;
        pMsg->lReply1 = MLHANDSHAKE_ANSWER;
        return 1;
#endif
    case MLMSG_GETLANGUAGE:
        if (!pMsg->pInOut) {
            pMsg->lReply1 = language;
        } else {
            // A full buffer without a terminator: the engine must end the name itself.
            std::memset(pMsg->pInOut, 'L', MLNAMESIZE);
        }
        return 1;
    case MLMSG_GETFILENAME:
        std::strcpy(static_cast<char*>(pMsg->pInOut), ModulePath().c_str() + ModulePath().rfind('/') + 1);
        return 1;
    case MLMSG_CHARTYPE: {
        const WORD c = *static_cast<const WORD*>(pMsg->pParam0);
        if (c < 0x8140 || c > 0x81FF)
            return 0;
        *static_cast<int*>(pMsg->pInOut) = (language & 0x0F00) | 0x15;
        return 1;
    }
    case MLMSG_CHARWIDTH:
        if (pMsg->wParam1 < 0x8140 || pMsg->wParam1 > 0x81FF)
            return 0;
        *static_cast<WORD*>(pMsg->pInOut) = WORD(pMsg->lParamB / 3);
        *static_cast<WORD*>(pMsg->pParamQ1) = 0x0001;
        *static_cast<int*>(pMsg->pParamQ2) = 7;
        return 1;
    case MLMSG_FONTLIBTYPE:
        *static_cast<WORD*>(pMsg->pInOut) = 5;
        return 1;
    case MLMSG_ISDBCHAR:
        pMsg->lReply1 = pMsg->wParam1 == 0x81;
        return 1;
    case MLMSG_SB2DB:
        pMsg->lReply1 = 0x8100 + pMsg->wParam1;
        return 1;
    case MLMSG_INITSTYLETABLE:
    case MLMSG_INITWIDETABLE:
    case MLMSG_INSTALLFONT:
        return 1;
    default:
        return 0;
    }
}
#endif
