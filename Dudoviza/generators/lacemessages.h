// The texts the lace generator and its helpers show, as the users know them.
#pragma once

constexpr const char* kMsgLaceOpeningTooSmall = "对不起,最小单元宽度太小或全为封闭图元!";
constexpr const char* kMsgLaceNoMultiple = "花边单元开口宽度不成倍数,系统试图调整失败!";
constexpr const char* kMsgLaceNotSymmetric = "花边单元不对称!建议用花边镜象生成单元.";
constexpr const char* kMsgLaceNoWideOpening = "对不起,花边单元开口宽度太小!";
constexpr const char* kMsgLaceWidthTooSmall = "限定的宽度太小,无法完成花边!";
constexpr const char* kMsgLaceHeightTooSmall = "限定的高度太小,无法完成花边!";
// A cut of the band at a corner miter that leaves nothing: the unit does not reach the miter.
constexpr const char* kMsgLaceBandLost = "花边单元无法在角上斜切,请检查单元!";
