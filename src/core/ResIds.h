// Numbers of the program's texts in the national catalogue (ResString).
// A text marked "format" is a printf format: its conversions, in order, are
// given (d = int, s = text); kResFormats lists them for the checks.
#pragma once

namespace qv {

// Each constant is the decimal key of one catalogue line; this one is found under a line that
// starts with 5000=. The number alone ties code and catalogue together, so renumbering a constant
// needs the same change in the catalogues and in kResAllIds and, for a format, kResFormats, which
// hold plain numbers.
inline constexpr int kResNationalId = 5000;
inline constexpr int kResRemPulsHeading = 5001;
inline constexpr int kResRemPulsPort = 5002;
inline constexpr int kResRemPulsDigi = 5003;
inline constexpr int kResRemPulsScale = 5004;
inline constexpr int kResRemPulsSpan = 5005;
inline constexpr int kResRemRingReply = 5006;
inline constexpr int kResRemRttText = 5007;
inline constexpr int kResDate = 5008;
inline constexpr int kResTime = 5009;
inline constexpr int kResTncStatusTitle = 5010;
// Base of the computed step range: offset 0 is this title itself, step 1 is 5011 + 1 = 5012. The
// eight steps must stay directly behind it without a gap, or the sum picks another text.
inline constexpr int kResTncInitTitle = 5011;
inline constexpr int kResTncStep1 = 5012;
inline constexpr int kResTncStep2 = 5013;
inline constexpr int kResTncStep3 = 5014;
inline constexpr int kResTncStep4 = 5015;
inline constexpr int kResTncStep5 = 5016;
inline constexpr int kResTncStep6 = 5017;
inline constexpr int kResTncStep7 = 5018;
// Last of the computed steps, 5011 + 8. A step value of 9 would fetch kResTncQueryChannels, which
// is a valid id, so the missing-text message of ResString would not reveal the mistake.
inline constexpr int kResTncStep8 = 5019;
inline constexpr int kResTncQueryChannels = 5020;
inline constexpr int kResTncSetClock = 5021;
inline constexpr int kResTncSetCall = 5022;
inline constexpr int kResTncSendIniFile = 5023;
inline constexpr int kResTncQueryCalls = 5024;
inline constexpr int kResTncReady = 5025;
inline constexpr int kResQuitBye = 5026;
inline constexpr int kResQuitTncExit = 5027;
inline constexpr int kResQuitSaveSettings = 5028;
// ResString returns this with its %d still in it, and the caller fills in the number. The cut at
// 260 bytes applies to the unfilled format, so the finished text can be longer than kResStringMax.
inline constexpr int kResQuitSaveChannel = 5029;  // format: %d
inline constexpr int kResQuitSaveMonitor = 5030;
inline constexpr int kResQuitSaveEditor = 5031;
inline constexpr int kResQuitLeaveHostmode = 5032;
inline constexpr int kResPortOpenCaption = 5033;
// The three numbered texts are entries of their own, each with its own 260-byte limit and its own
// rotating buffer, so a thread can hold all three at once.
inline constexpr int kResPortOpenText1 = 5034;
inline constexpr int kResPortOpenText2 = 5035;
inline constexpr int kResPortOpenText3 = 5036;
inline constexpr int kResMonitor = 5037;
inline constexpr int kResEditor = 5038;
inline constexpr int kResMhdHeadTime = 5039;
inline constexpr int kResMhdHead = 5040;
inline constexpr int kResRemChannelList = 5041;
inline constexpr int kResRemFileNotFound = 5042;
inline constexpr int kResRemNotAllowed = 5043;
// 5044 has no constant and is not in kResAllIds. Code that walks over the texts has to use that
// list instead of counting upward, since ResString writes a status message for a number the
// catalogue does not hold.
inline constexpr int kResXferAutoBin = 5045;
inline constexpr int kResXfer7Plus = 5046;
inline constexpr int kResFileName = 5047;
inline constexpr int kResSize = 5048;
inline constexpr int kResBytes = 5049;
inline constexpr int kResDuration = 5050;
// 5051 is left out, so this is not kResDuration + 1.
inline constexpr int kResRate = 5052;
inline constexpr int kResChecksum = 5053;
inline constexpr int kResPopupConnect = 5054;
inline constexpr int kResPopupDisconnect = 5055;
inline constexpr int kResXferAborted = 5056;
inline constexpr int kResIniTextTooLong = 5057;
inline constexpr int kResIniUnknownKey = 5058;
inline constexpr int kResIniReadCaption = 5059;
inline constexpr int kResIniCannotCreate = 5060;
inline constexpr int kResTncFileMissing = 5061;
inline constexpr int kResXferBinSend = 5062;
inline constexpr int kResNoHostmodeCaption = 5063;
inline constexpr int kResNoHostmodeText = 5064;
// The numbers jump from 5064 to 5069; 5065 to 5068 have no constant and no place in kResAllIds.
inline constexpr int kResChannelStatus = 5069;
inline constexpr int kResStationMailbox = 5070;
inline constexpr int kResStationUser = 5071;
inline constexpr int kResCaptureCount = 5072;
inline constexpr int kResNoCapture = 5073;
inline constexpr int kResNo7PlusGoText = 5074;
// 5075 before this number and 5077 after it are left out.
inline constexpr int kResNumber = 5076;
inline constexpr int kResGoTextRunning = 5078;
// Two ints, listed as "dd". Since both have the same type, swapped arguments compile and print
// without complaint; the order has to be checked against the catalogue text.
inline constexpr int kResSevenPlusPart = 5079;  // format: %d %d
// Three ints, taken by position. A translation can change the words around them, but with plain %d
// conversions the values still appear in the order in which the caller passes them.
inline constexpr int kResSendProgress = 5080;   // format: %d %d %d
inline constexpr int kResNoSend = 5081;
// This text carries its own %d, unlike kResChannelPrefix at 5094, which is not marked as a format
// and takes no argument.
inline constexpr int kResChannelN = 5082;  // format: %d
inline constexpr int kResBellSettings = 5083;
inline constexpr int kResBellOff = 5084;
inline constexpr int kResBellTime = 5085;
inline constexpr int kResPulsColour = 5086;
inline constexpr int kResAppStartFailed = 5087;
inline constexpr int kResEdAskSave = 5088;
inline constexpr int kResEdSaveAs = 5089;
inline constexpr int kResEdNewFile = 5090;
inline constexpr int kResEdFileTooLarge = 5091;
inline constexpr int kResEdFileSaved = 5092;
inline constexpr int kResLinkStatusCaption = 5093;
inline constexpr int kResChannelPrefix = 5094;
inline constexpr int kResFileSend = 5095;
inline constexpr int kResFileSendDone = 5096;
inline constexpr int kResFileSendLine = 5097;
inline constexpr int kResFileSendBytes = 5098;  // format: %d %d
inline constexpr int kResQuitSendRunning = 5099;
inline constexpr int kResQuitCaption = 5100;
inline constexpr int kResQuitLogOpen = 5101;
inline constexpr int kResQuitStillHostmode = 5102;
inline constexpr int kResQrvMonitor = 5103;
inline constexpr int kResUserListMissing = 5104;
inline constexpr int kResFileMissing = 5105;
inline constexpr int kResQspyCaption = 5106;
inline constexpr int kResPortReopenFailed = 5107;
inline constexpr int kResPortReopenHint = 5108;
inline constexpr int kResOwnCallCaption = 5109;
inline constexpr int kResOwnCallMissing = 5110;
inline constexpr int kResHelpTopicTitle = 5111;
inline constexpr int kResHelpTopicPrompt = 5112;
inline constexpr int kResViewerCaption = 5113;
inline constexpr int kResViewerFailed = 5114;
inline constexpr int kResHostmodeHelpTitle = 5115;
inline constexpr int kResHostmodeHelpHeading = 5116;
inline constexpr int kResAbortReception = 5117;
inline constexpr int kResLogFileTitle = 5118;
// This and the next id are separate formats with one int each, so each needs a formatting call of
// its own.
inline constexpr int kResLogClosedChannel = 5119;  // format: %d
inline constexpr int kResLogClosedBytes = 5120;    // format: %d
inline constexpr int kResSendFileTitle = 5121;
inline constexpr int kResPassFailed1 = 5122;
inline constexpr int kResPassFailed2 = 5123;
inline constexpr int kResPassCaption = 5124;
inline constexpr int kResConnectCaption = 5125;
inline constexpr int kResConnectNoOwnCall = 5126;
inline constexpr int kResConnectListMissing = 5127;
inline constexpr int kResConnectFailed = 5128;
// The int comes before the text, "ds" in kResFormats. Passing them the other way round would make
// printf read a pointer as an int and an int as a pointer, which is undefined behaviour.
inline constexpr int kResAskDisconnect = 5129;  // format: %d %s
inline constexpr int kResCallTooShort = 5130;
inline constexpr int kResCallNotListed = 5131;
inline constexpr int kResBoxReadCaption = 5132;
inline constexpr int kResReadListFull = 5133;
inline constexpr int kResReadListEmpty = 5134;
// The format lies in a rotating buffer of the calling thread. The result has to go to other
// memory, because printing into the buffer that holds the format is undefined.
inline constexpr int kResAskClearBuffer = 5135;  // format: %d
inline constexpr int kResClearBufferCaption = 5136;
inline constexpr int kResSaveMailTitle = 5137;  // format: %d
inline constexpr int kResSelectionSaved = 5138;
// A literal percent sign in the catalogue text of a format such as this has to be written twice,
// or printf takes it for the start of another conversion.
inline constexpr int kResFileSizeLine = 5139;  // format: %d
inline constexpr int kResFileNameTitle = 5140;
inline constexpr int kResFileNamePrompt = 5141;
inline constexpr int kResColRx = 5142;
inline constexpr int kResColTx = 5143;
inline constexpr int kResColReadMsg = 5144;
inline constexpr int kResColStatus = 5145;
inline constexpr int kResColLogInfo = 5146;
inline constexpr int kResColMonHeader = 5147;
inline constexpr int kResNoInputCaption = 5148;
inline constexpr int kResNoInputText = 5149;
inline constexpr int kResInputOpenCaption = 5150;
inline constexpr int kResInputOpenText = 5151;
inline constexpr int kResOwnCallCmdCaption = 5152;
inline constexpr int kResOwnCallCmdText = 5153;
inline constexpr int kResMheardCaption = 5154;
inline constexpr int kResEdChanged = 5155;
inline constexpr int kResEdUndoCaption = 5156;
inline constexpr int kResEdUndoDone = 5157;
inline constexpr int kResEdUndoFailed = 5158;
inline constexpr int kResEdOpenTitle = 5159;
inline constexpr int kResEdSaveFailed = 5160;
inline constexpr int kResEdSaveAsTitle = 5161;
// One int here; kResEdTextChanged and kResEdTextUnchanged, which follow, carry no conversion.
inline constexpr int kResEdTextLength = 5162;  // format: %d
inline constexpr int kResEdTextChanged = 5163;
inline constexpr int kResEdTextUnchanged = 5164;
inline constexpr int kResEdSaveSelTitle = 5165;
inline constexpr int kResEdSelSaved = 5166;
// This entry and the next are cut at 260 bytes separately, counted after the conversion to code
// page 850. A '|' in either becomes a single CR and counts as one byte.
inline constexpr int kResAbout1 = 5167;
inline constexpr int kResAbout2 = 5168;
inline constexpr int kResSoundLibCaption = 5169;
inline constexpr int kResSoundLibFailed = 5170;  // format: %d
// 5171 is left out between kResSoundLibFailed and this number.
inline constexpr int kResInstallCaption = 5172;
inline constexpr int kResInstallText = 5173;
inline constexpr int kResInstallNoCallCaption = 5174;
inline constexpr int kResInstallNoCall = 5175;
inline constexpr int kResDescConnectList = 5176;
inline constexpr int kResDescUserList = 5177;
inline constexpr int kResDescHostmodeHelp = 5178;
inline constexpr int kResDescRemoteInfo = 5179;
inline constexpr int kResDescRemoteHelp = 5180;
inline constexpr int kResDescRemoteBye = 5181;
inline constexpr int kResDescBoxFormats = 5182;
inline constexpr int kResLogbookHeadings = 5183;
inline constexpr int kResErrorCaption = 5184;
inline constexpr int kResProgramTitle = 5185;
inline constexpr int kResFileCreateFailed = 5186;
inline constexpr int kResFileOpenFailed = 5187;
inline constexpr int kResAskMakeDir = 5188;
inline constexpr int kResMakeDirFailed = 5189;
inline constexpr int kResMakeDirDone = 5190;
// 5191 has no constant, so this stands two above kResMakeDirDone.
inline constexpr int kResAwayBanner = 5192;
inline constexpr int kResViewerWindowTitle = 5193;
inline constexpr int kResHelpMenuProgram = 5194;
inline constexpr int kResHelpEditorOpen = 5195;
inline constexpr int kResHelpUserList = 5196;
inline constexpr int kResHelpMenuLists = 5197;
inline constexpr int kResHelpQspy = 5198;
inline constexpr int kResHelpMonPipeSettings = 5199;
inline constexpr int kResHelpLogbook = 5200;
inline constexpr int kResHelpSaveSettings = 5201;
inline constexpr int kResHelpSaveBuffers = 5202;
inline constexpr int kResHelpQuit = 5203;
inline constexpr int kResHelpMenuSettings = 5204;
inline constexpr int kResHelpBottomLine = 5205;
inline constexpr int kResHelpMenuWindows = 5206;
inline constexpr int kResHelpMonitorShow = 5207;
inline constexpr int kResHelpMonitorHide = 5208;
inline constexpr int kResHelpMonitorClear = 5209;
inline constexpr int kResHelpMenuMheard = 5210;
inline constexpr int kResHelpMheardShow = 5211;
inline constexpr int kResHelpMheardClear = 5212;
inline constexpr int kResHelpMenuEditor = 5213;
inline constexpr int kResHelpEditorShow = 5214;
inline constexpr int kResHelpEditorHide = 5215;
inline constexpr int kResHelpMenuSession = 5216;
inline constexpr int kResHelpSessionShow = 5217;
inline constexpr int kResHelpSessionHide = 5218;
inline constexpr int kResHelpSessionClear = 5219;
inline constexpr int kResHelpWindowPos = 5220;
// 5221 is left out before this number.
inline constexpr int kResHelpClipboard = 5222;
inline constexpr int kResHelpMenuTnc = 5223;
inline constexpr int kResHelpSerialSettings = 5224;
inline constexpr int kResHelpPortReopen = 5225;
inline constexpr int kResHelpResync = 5226;
inline constexpr int kResHelpTncIniFile = 5227;
inline constexpr int kResHelpMonitorOn = 5228;
inline constexpr int kResHelpMonitorOff = 5229;
inline constexpr int kResHelpMapPipe = 5230;
inline constexpr int kResHelpMonPipe = 5231;
inline constexpr int kResHelpMenuTools = 5232;
inline constexpr int kResHelpPulsSettings = 5233;
inline constexpr int kResHelpAutoQrg = 5234;
// 5235 is left out here, and wider gaps follow among the help texts, so a number computed by
// adding an offset can land on one that has no constant.
inline constexpr int kResHelpOwnCalls = 5236;
inline constexpr int kResHelpXHost = 5237;
// The jump from 5237 to 5249 leaves out eleven numbers, 5238 to 5248.
inline constexpr int kResHelpPhrases = 5249;
// 5250 and 5251 before this number and 5253 after it have no constant.
inline constexpr int kResHelpMenuHelp = 5252;
inline constexpr int kResHelp7PlusInfo = 5254;
inline constexpr int kResHelpMailManager = 5255;
inline constexpr int kResHelpHostmodeHelp = 5256;
// 5257 before this number and 5260 after the next one are missing from kResAllIds as well.
inline constexpr int kResHelpViewer = 5258;
inline constexpr int kResHelpTopic = 5259;
inline constexpr int kResHelpConnect = 5261;
inline constexpr int kResHelpSendFile = 5262;
inline constexpr int kResHelpLogFile = 5263;
inline constexpr int kResHelpCopyBlock = 5264;
inline constexpr int kResHelpBoxRead = 5265;
inline constexpr int kResHelpHostmodeStart = 5266;
inline constexpr int kResFontDialog = 5267;
inline constexpr int kResColourDialog = 5268;
inline constexpr int kResLogbookNew1 = 5269;
inline constexpr int kResLogbookNew2 = 5270;
inline constexpr int kResLogbookNoEntry1 = 5271;
inline constexpr int kResLogbookNoEntry2 = 5272;
inline constexpr int kResLogbookCloseFailed = 5273;
// Takes one text, which must not be a null pointer: the C standard leaves %s with null undefined.
inline constexpr int kResDataFileMissing = 5274;  // format: %s
inline constexpr int kResPassiveQso = 5275;
inline constexpr int kResPassiveQsoName = 5276;
inline constexpr int kResPassiveQsoNoName = 5277;
// First of the seven sounds reached by offset: n = 0 gives 5278 and n = 6 gives kResSoundQuit,
// 5284. The order of these constants is part of the rule, so a new sound cannot be put between
// them without shifting what an index means.
inline constexpr int kResSoundHostmode = 5278;
inline constexpr int kResSoundConnect = 5279;
inline constexpr int kResSoundDisconnect = 5280;
inline constexpr int kResSoundLinkFailure = 5281;
inline constexpr int kResSoundNewMail = 5282;
inline constexpr int kResSoundRing = 5283;
inline constexpr int kResSoundQuit = 5284;
// This stands just past the sound range: kResSoundHostmode + 7 lands here on a valid id, so
// ResString would not report an index that is one too large.
inline constexpr int kResSoundChooseWave = 5285;
// Base of the colour names, with n from 0 to 5, so the last is 5287 + 5 = 5292. The digit in each
// constant's name is one higher than its offset: n = 2 gives kResColourName3.
inline constexpr int kResColourName1 = 5287;
inline constexpr int kResColourName2 = 5288;
inline constexpr int kResColourName3 = 5289;
inline constexpr int kResColourName4 = 5290;
inline constexpr int kResColourName5 = 5291;
inline constexpr int kResColourName6 = 5292;
// kResColourName1 + 6 would give this title, so the caller has to keep its colour index below 6.
inline constexpr int kResMailManagerTitle = 5293;
inline constexpr int kResColIcon = 5294;
inline constexpr int kResColFrom = 5295;
inline constexpr int kResColTo = 5296;
inline constexpr int kResColSubject = 5297;
inline constexpr int kResColBytes = 5298;
inline constexpr int kResColBid = 5299;
inline constexpr int kResMailScanning = 5300;
inline constexpr int kResMailCount = 5301;  // format: %d %d
inline constexpr int kResMailGone = 5302;
inline constexpr int kResMailView = 5303;
// One int here but two in kResSevenPlusPartView, so the two ids cannot be exchanged in one
// formatting call.
inline constexpr int kResSevenPlusInfoTitle = 5304;  // format: %d
inline constexpr int kResSevenPlusPartView = 5305;   // format: %d %d
inline constexpr int kResSevenPlusStartFailed = 5306;
inline constexpr int kResBoxReadTitleRead = 5307;
inline constexpr int kResBoxReadTitleErase = 5308;
inline constexpr int kResBoxReadTitleHeader = 5309;
// The int comes first and the text second, the same order as in kResAskDisconnect.
inline constexpr int kResConnectTitle = 5310;  // format: %d %s
inline constexpr int kResAskOverwrite = 5311;
inline constexpr int kResOverwriteCaption = 5312;
inline constexpr int kResLengthTitle = 5313;  // format: %d
inline constexpr int kResPreviewBytes = 5314;
inline constexpr int kResPreviewMoreBinary = 5315;
inline constexpr int kResPreviewMoreText = 5316;
inline constexpr int kResSendBinary = 5317;
inline constexpr int kResSendText = 5318;
inline constexpr int kResGroupFileMissing = 5319;
inline constexpr int kResGroupStatus = 5320;  // format: %d %d
inline constexpr int kResGroupViewTitle = 5321;
inline constexpr int kResGroupAddTitle = 5322;
inline constexpr int kResSendProgressTitle = 5323;  // format: %d
// Three ints, as in kResSendProgress at 5080, while kResSendProgressTitle just above takes one.
inline constexpr int kResSendProgressBytes = 5324;  // format: %d %d %d
inline constexpr int kResSendElapsed = 5325;
// This number stands alone between two gaps, 5326 to 5329 and 5331 to 5338.
inline constexpr int kResMhdQspyItem = 5330;
inline constexpr int kResClipCopied1 = 5339;
inline constexpr int kResClipCopied2 = 5340;
inline constexpr int kResClipCopiedLength = 5341;  // format: %d
inline constexpr int kResClipCaption = 5342;
inline constexpr int kResClipFailed = 5343;
inline constexpr int kResClipNothing = 5344;
inline constexpr int kResPasteCaption = 5345;
inline constexpr int kResPasteFailed = 5346;
inline constexpr int kResCodeTableBad = 5347;
inline constexpr int kResParts = 5348;
// The text comes before the int, "sd" in kResFormats, the reverse of kResAskDisconnect and
// kResConnectTitle. For the values a.txt and 3 the call passes the string first and then the 3.
inline constexpr int kResSendDialogTitle = 5349;  // format: %s %d
// 5350 before this number and 5352 and 5353 after it are left out.
inline constexpr int kResExistsInfo = 5351;       // format: %d %d
inline constexpr int kResTncIniTitle = 5354;
inline constexpr int kResStatusError1 = 5355;
inline constexpr int kResStatusError2 = 5356;
inline constexpr int kResHelpCopyClip = 5357;
inline constexpr int kResHelpCopyQuote = 5358;
inline constexpr int kResBoxReadTitleTransfer = 5359;
inline constexpr int kResDisconnectCaption = 5360;
inline constexpr int kResAskQuitWhileRunning = 5361;  // format: %s
inline constexpr int kResDescBoxList = 5362;
inline constexpr int kResBoxListMissing = 5363;
inline constexpr int kResHelpBoxList = 5364;
// 5365 and 5366 are left out before this number.
inline constexpr int kResSevenPlusChooseFile = 5367;
inline constexpr int kResSevenPlusNewPath = 5368;
inline constexpr int kResHelpGoAway = 5369;
// 5370 and 5371 are left out before this number.
inline constexpr int kResSevenPlusCaptureFailed = 5372;
inline constexpr int kResGoTextCaptureFailed = 5373;
inline constexpr int kResRemNotActive = 5374;
inline constexpr int kResRemAutoName = 5375;
// A percent sign inside the inserted text is copied as it is, since printf looks for conversions
// only in the format.
inline constexpr int kResRemWriteStart = 5376;  // format: %s
inline constexpr int kResRemBadName = 5377;
inline constexpr int kResRemWriteSaved = 5378;
inline constexpr int kResRemWriteAppend = 5379;
// This and kResRemNameRefused take the same single text, so one formatting call can serve
// whichever of the two ids is chosen.
inline constexpr int kResRemNameSaved = 5380;    // format: %s
inline constexpr int kResRemNameRefused = 5381;  // format: %s
inline constexpr int kResCtxNewUser = 5382;
inline constexpr int kResMapCaption = 5383;
inline constexpr int kResMapSettingsCaption = 5384;
inline constexpr int kResHelpMenuMap = 5385;
inline constexpr int kResHelpMap = 5386;
inline constexpr int kResHelpMapSettings = 5387;
inline constexpr int kResChooseProgram = 5388;  // format: %s
inline constexpr int kResHelpSendPassSys = 5389;
inline constexpr int kResHelpSendPassUser = 5390;
// 5391 and 5392 are left out before this number, and 5396 is left out after kResHelpReconnect.
inline constexpr int kResHelpFontLarger = 5393;
inline constexpr int kResHelpFontSmaller = 5394;
inline constexpr int kResHelpReconnect = 5395;
inline constexpr int kResHelp7PlusGen = 5397;
inline constexpr int kResDescBoxTypes = 5398;
// Two texts, "ss". As with two ints, the types cannot show a swap, so the order in the catalogue
// text decides which argument goes first.
inline constexpr int kResUserRecordTitle = 5399;  // format: %s %s
inline constexpr int kResHelpPicViewer = 5400;
// 5401 is left out before this number, and 5404 after the next one.
inline constexpr int kResCtxPresent = 5402;
inline constexpr int kResCtxAway = 5403;
inline constexpr int kResRemWprgOn = 5405;
inline constexpr int kResRemWprgOff = 5406;
inline constexpr int kResHelpHtmlBrowser = 5407;
inline constexpr int kResPassTooShort = 5408;
inline constexpr int kResXferMenuItem = 5409;
// Highest number in use. A new text needs its constant, its number in kResAllIds, a line in each
// catalogue and, if it has conversions, an entry in kResFormats. ParseLine accepts at most six
// digits before the equals sign and skips a line with more.
inline constexpr int kResXferTextSend = 5410;

// The computed ranges: TNC status step c is kResTncInitTitle + c (c = 1..8),
// the seven sound events kResSoundHostmode + n, the six colour names
// kResColourName1 + n.

struct ResFormat {
    // A plain number, so the compiler does not tie it to the constant of the same value: 5029 here
    // means kResQuitSaveChannel, and changing that constant leaves this entry behind.
    int id;
    // The length of the string is the number of arguments after the format, so "ddd" stands for
    // three ints.
    const char* conversions;  // e.g. "ds" for "%d ... %s"
};

// One entry for each id marked as a format above, in rising order; {5349, "sd"} belongs to
// kResSendDialogTitle with its %s and then %d. The table, the mark beside the constant, the
// catalogue text and the caller's arguments have to agree. A conversion added to a catalogue text
// alone would make printf read an argument that was not passed.
inline constexpr ResFormat kResFormats[] = {
    {5029, "d"},  {5079, "dd"}, {5080, "ddd"}, {5082, "d"},   {5098, "dd"}, {5119, "d"},
    {5120, "d"},  {5129, "ds"}, {5135, "d"},   {5137, "d"},   {5139, "d"},  {5162, "d"},
    {5170, "d"},  {5274, "s"},  {5301, "dd"},  {5304, "d"},   {5305, "dd"}, {5310, "ds"},
    {5313, "d"},  {5320, "dd"}, {5323, "d"},   {5324, "ddd"}, {5341, "d"},  {5349, "sd"},
    {5351, "dd"}, {5361, "s"},  {5376, "s"},   {5380, "s"},   {5381, "s"},  {5388, "s"},
    {5399, "ss"},
};

// Every id the catalogues must hold.
inline constexpr int kResAllIds[] = {
    5000, 5001, 5002, 5003, 5004, 5005, 5006, 5007, 5008, 5009, 5010, 5011, 5012, 5013, 5014, 5015,
    5016, 5017, 5018, 5019, 5020, 5021, 5022, 5023, 5024, 5025, 5026, 5027, 5028, 5029, 5030, 5031,
    5032, 5033, 5034, 5035, 5036, 5037, 5038, 5039, 5040, 5041, 5042, 5043, 5045, 5046, 5047, 5048,
    5049, 5050, 5052, 5053, 5054, 5055, 5056, 5057, 5058, 5059, 5060, 5061, 5062, 5063, 5064, 5069,
    5070, 5071, 5072, 5073, 5074, 5076, 5078, 5079, 5080, 5081, 5082, 5083, 5084, 5085, 5086, 5087,
    5088, 5089, 5090, 5091, 5092, 5093, 5094, 5095, 5096, 5097, 5098, 5099, 5100, 5101, 5102, 5103,
    5104, 5105, 5106, 5107, 5108, 5109, 5110, 5111, 5112, 5113, 5114, 5115, 5116, 5117, 5118, 5119,
    5120, 5121, 5122, 5123, 5124, 5125, 5126, 5127, 5128, 5129, 5130, 5131, 5132, 5133, 5134, 5135,
    5136, 5137, 5138, 5139, 5140, 5141, 5142, 5143, 5144, 5145, 5146, 5147, 5148, 5149, 5150, 5151,
    5152, 5153, 5154, 5155, 5156, 5157, 5158, 5159, 5160, 5161, 5162, 5163, 5164, 5165, 5166, 5167,
    5168, 5169, 5170, 5172, 5173, 5174, 5175, 5176, 5177, 5178, 5179, 5180, 5181, 5182, 5183, 5184,
    5185, 5186, 5187, 5188, 5189, 5190, 5192, 5193, 5194, 5195, 5196, 5197, 5198, 5199, 5200, 5201,
    5202, 5203, 5204, 5205, 5206, 5207, 5208, 5209, 5210, 5211, 5212, 5213, 5214, 5215, 5216, 5217,
    5218, 5219, 5220, 5222, 5223, 5224, 5225, 5226, 5227, 5228, 5229, 5230, 5231, 5232, 5233, 5234,
    5236, 5237, 5249, 5252, 5254, 5255, 5256, 5258, 5259, 5261, 5262, 5263, 5264, 5265, 5266, 5267,
    5268, 5269, 5270, 5271, 5272, 5273, 5274, 5275, 5276, 5277, 5278, 5279, 5280, 5281, 5282, 5283,
    5284, 5285, 5287, 5288, 5289, 5290, 5291, 5292, 5293, 5294, 5295, 5296, 5297, 5298, 5299, 5300,
    5301, 5302, 5303, 5304, 5305, 5306, 5307, 5308, 5309, 5310, 5311, 5312, 5313, 5314, 5315, 5316,
    5317, 5318, 5319, 5320, 5321, 5322, 5323, 5324, 5325, 5330, 5339, 5340, 5341, 5342, 5343, 5344,
    5345, 5346, 5347, 5348, 5349, 5351, 5354, 5355, 5356, 5357, 5358, 5359, 5360, 5361, 5362, 5363,
    5364, 5367, 5368, 5369, 5372, 5373, 5374, 5375, 5376, 5377, 5378, 5379, 5380, 5381, 5382, 5383,
    5384, 5385, 5386, 5387, 5388, 5389, 5390, 5393, 5394, 5395, 5397, 5398, 5399, 5400, 5402, 5403,
    5405, 5406, 5407, 5408, 5409, 5410,
};

}  // namespace qv
